#pragma once

#include "SimController.h"
#include "common/WorkerThread.h"
#include "hub/SolvaneComponent.h"

#include <atomic>
#include <functional>
#include <thread>

/**
    Runs a model's sync against its simulated controller on a counted clock: each step is one pass
    of the job (its own interval of virtual time), the hub ticks every 500 ms of that time, and the
    simulator's slow answers fall due by the same clock. Between passes everything in flight is
    delivered, so the outcome depends on counts alone, never on how fast the machine is.

    The job's own thread is kept from ticking (it waits far longer than any test); the harness
    ticks the job on the message thread, as the thread would under the message lock.
*/
class SteppedSync
{
public:
    SteppedSync (SolvaneComponent& hubToUse, SimController& simToUse, Solvane::Device& deviceToUse,
                 std::function<Solvane::WorkerJob*()> currentJobToUse, int jobTickMsToUse)
        : hub (hubToUse), sim (simToUse), device (deviceToUse), currentJob (std::move (currentJobToUse)), jobTickMs (jobTickMsToUse)
    {
        Solvane::WorkerThread::setTickOverrideMs (idleThreadMs);
        sim.useSteppedClock (true);
        juce::Logger::setCurrentLogger (&quiet);
        hub.setFileLog ([this] (const juce::String& line)
        {
            if (line.startsWith ("In : "))
                ++hubReceived;
            else if (line.startsWith ("SolvaneComponent::sendToMidiOutputs"))
                ++hubSent;
        });
    }

    ~SteppedSync()
    {
        hub.setFileLog ({});
        juce::Logger::setCurrentLogger (previousLogger);
        sim.useSteppedClock (false);
        Solvane::WorkerThread::setTickOverrideMs (0);
    }

    /** One pass of the job; the hub ticks on every pass that completes 500 ms. */
    void step()
    {
        sim.advanceClock (jobTickMs);
        settle();

        if (auto* job = currentJob())
            job->tick();
        settle();

        elapsedMs += jobTickMs;
        if (elapsedMs % SolvaneComponent::timerIntervalMs == 0)
        {
            hub.tick();
            settle();
        }

        // What the pages post for later is handled now and then, as the message loop would.
        if (elapsedMs % dispatchEveryMs == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    /** Steps until done() holds or maxSteps have passed; returns done(). */
    bool stepUntil (const std::function<bool()>& done, int maxSteps)
    {
        for (int i = 0; i < maxSteps && ! done(); ++i)
            step();
        return done();
    }

    int getElapsedMs() const noexcept { return elapsedMs; }

    static constexpr int dispatchEveryMs = 10000;

    /** Far longer than any test: the thread never passes by itself. */
    static constexpr int idleThreadMs = 3600000;

private:
    /** Waits until the simulator has handled all the hub sent and the device has taken all the simulator sent. */
    void settle()
    {
        const auto end = juce::Time::getMillisecondCounter() + 60000u;

        while (juce::Time::getMillisecondCounter() < end)
        {
            const bool delivered = sim.getNumHandled() >= hubSent && hubReceived >= sim.getNumSent();
            hub.flushIncomingMidi();
            device.flushIncomingMidi();

            // Handling may have sent more: only a quiet state counts as settled.
            if (delivered && sim.getNumHandled() >= hubSent && hubReceived >= sim.getNumSent())
                return;

            std::this_thread::yield();
        }
    }

    SolvaneComponent& hub;
    SimController& sim;
    Solvane::Device& device;
    std::function<Solvane::WorkerJob*()> currentJob;
    const int jobTickMs;
    int elapsedMs = 0;
    std::atomic<int> hubReceived { 0 }, hubSent { 0 };

    /** Tens of thousands of passes log far more than any test reads. */
    struct QuietLogger : juce::Logger
    {
        void logMessage (const juce::String&) override {}
    } quiet;
    juce::Logger* const previousLogger = juce::Logger::getCurrentLogger();
};
