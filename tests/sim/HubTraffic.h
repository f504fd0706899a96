#pragma once

#include "HubWatch.h"
#include "SimController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

/**
    Counts what the hub sends and reads (through its file log, which it takes over), so that a test
    can wait until nothing is on its way between the hub and its simulated controller: the controller
    has handled all the hub sent, and the hub has read all the controller sent.

    A test that ticks the hub only once that holds counts its ticks as time without an answer only when
    no answer is coming, so the hub's tick-counted time-outs never fire for an answer that was merely
    late on a slow or busy machine.
*/
class HubTraffic : public HubWatch
{
public:
    /** Starts counting on this hub. A new controller starts its counts afresh; a new hub talking to the same
        controller goes on with them. */
    void watch (SolvaneComponent& hubToWatch, bool newController = true)
    {
        if (newController)
        {
            hubSent = 0;
            hubReceived = 0;
            lossSeen = false;
            cutSeen = false;
            unplugsSeen = 0; // a new controller has not been unplugged yet
        }
        startWatching (hubToWatch, [this] (const juce::String& line) { count (line); });
    }

    /** Compares with this controller from now on: what is on its way just now counts as arrived. */
    void countAfresh (const SimController* sim)
    {
        lossSeen = false;
        cutSeen = false;
        unplugsSeen = sim != nullptr ? sim->getNumUnplugs() : -1;
        if (sim != nullptr)
        {
            hubSent = sim->getNumHandled();
            hubReceived = sim->getNumSent();
        }
    }

    /** Counts a line of the hub's file log: a test that puts its own log in place hands each line on here. */
    void count (const juce::String& line)
    {
        if (countLine (line, hubSent, hubReceived))
            ++moved;
    }

    /** Messages the hub has sent and read since it was first watched: while it stays the same, nothing came or went. */
    int getNumMoved() const noexcept { return moved; }

    /** Holds every worker job's pass while something is on its way to or from the controller simNow gives,
        until stop: a job's own pass-counted time-outs then never race a slow machine either. */
    void holdPassesInTransit (std::function<const SimController*()> simNow)
    {
        passGate.reset();
        passGate = std::make_unique<TransitPassGate> (
            [this, simNow]
            {
                startAfreshAfterLoss (simNow());
                return settled (simNow());
            },
            [this, simNow]
            {
                if (const auto* sim = simNow())
                {
                    hubSent = sim->getNumHandled();
                    hubReceived = sim->getNumSent();
                }
            },
            [this] { handOver(); });
    }

    /** Stops counting (before the hub or this goes). */
    void stop() { stopWatching(); }

    ~HubTraffic() { stop(); } // before the counts go: the gate and the file log read them

    /** Nothing on its way; a controller gone or not connected has nothing on its way, and without a hub
        watched nothing is counted. */
    bool settled (const SimController* sim) const
    {
        return watched == nullptr || sim == nullptr || isCutOff (sim)
            || (! lossSeen && sim->getNumHandled() >= hubSent && hubReceived >= sim->getNumSent());
    }

    /** Runs the message loop until nothing is on its way, then hands the hub what it read.
        Messages lost to a closing connection are never handled: after a generous wait they no longer count. */
    void settle (const SimController* sim)
    {
        settleWhile (sim, [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (2); });
    }

    /** As settle, but the message loop does not run while it waits: a job on a worker thread, which passes
        only with the message thread's lock, stays where it is until what it waits for has arrived. */
    void settleHeld (const SimController* sim)
    {
        settleWhile (sim, [] { juce::Thread::sleep (1); });
    }

    /** Runs the message loop a moment at a time, each once nothing is on its way, until the condition holds
        or the time is up; everyHalfSecond, if given, runs every half second of it, as the hub's timer would.
        A job on a worker thread passes only with the message thread's lock, so the passes its own time-outs
        count never go by while an answer is on its way, however slow the machine. */
    bool runSettledUntil (const SimController* sim, const std::function<bool()>& condition, int timeoutMs,
                          const std::function<void()>& everyHalfSecond = {})
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        auto next = juce::Time::getMillisecondCounter() + (juce::uint32) SolvaneComponent::timerIntervalMs;

        // The loop runs at least once a call, also when the condition takes longer than the whole wait to check.
        for (bool last = false;;)
        {
            settleHeld (sim);
            if (condition())
                return true;
            if (last)
                return false;

            const auto now = juce::Time::getMillisecondCounter();
            last = now > end;

            if (everyHalfSecond && now >= next)
            {
                everyHalfSecond();
                next = now + (juce::uint32) SolvaneComponent::timerIntervalMs;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
    }

    static constexpr int lostAfterMs = 10000;

private:
    void settleWhile (const SimController* sim, const std::function<void()>& wait)
    {
        startAfreshAfterLoss (sim);
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) lostAfterMs;

        while (! settled (sim))
        {
            startAfreshAfterLoss (sim);
            if (juce::Time::getMillisecondCounter() > end)
            {
                hubSent = sim->getNumHandled();
                hubReceived = sim->getNumSent();
                break;
            }
            wait();
        }

        handOver();
    }

    /** What was on its way when the controller was unplugged or its connection closed never arrives. So, once
        something is found lost that way, the counts start again from what the controller has handled and sent,
        and once more when it is found connected again and has handled all that reached it: a replug costs no
        wait for messages that were lost, and a first message of the new connection is not counted as arrived
        before it is (the counts would run one ahead from then on). */
    void startAfreshAfterLoss (const SimController* sim)
    {
        if (sim == nullptr)
            return;

        if (const auto unplugs = sim->getNumUnplugs(); unplugs != unplugsSeen)
        {
            cutSeen = unplugsSeen >= 0;
            unplugsSeen = unplugs;
        }

        const bool gone = isCutOff (sim);
        const bool lost = gone && ! (sim->getNumHandled() == hubSent && hubReceived == sim->getNumSent());

        const bool backAndQuiet = lossSeen && ! gone && ! sim->hasInputWaiting();

        if (lost || backAndQuiet)
        {
            hubSent = sim->getNumHandled();
            hubReceived = sim->getNumSent();
        }
        lossSeen = gone ? (lossSeen || lost) : (lossSeen && ! backAndQuiet);
        cutSeen = cutSeen && gone;
    }

    /** Unplugged, or plugged again but not yet connected since: what the hub sends meanwhile goes nowhere. A
        controller that was never cut off and has no connection yet has one waiting to be accepted, which will
        take what the hub sent to it. */
    bool isCutOff (const SimController* sim) const
    {
        return ! sim->isPlugged() || (cutSeen && sim->getNumConnections() == 0);
    }

    std::atomic<int> hubSent { 0 }, hubReceived { 0 };
    std::atomic<int> moved { 0 };
    bool lossSeen = false; // messages were lost to a controller found gone; it has not been found connected and quiet since
    bool cutSeen = false;  // it was unplugged, and has not been found plugged and connected since
    int unplugsSeen = -1;  // its count of unplugs when last looked at; none yet
};
