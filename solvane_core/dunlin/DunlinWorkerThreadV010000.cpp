/*
 * Runs a job tick by tick on a background thread, at a steady rate, until the job is done or the
 * thread is asked to exit. Each tick holds the message manager lock, and the job's progress and
 * status then go to the window.
 */
#include "DunlinWorkerThreadV010000.h"
#include "common/UserPrompts.h"

#include <cmath>

namespace Solvane
{
std::atomic<int> DunlinWorkerThreadV010000::tickIntervalMs { DunlinWorkerThreadV010000::defaultTickIntervalMs };

DunlinWorkerThreadV010000::DunlinWorkerThreadV010000 (const juce::String& windowTitle, bool hasCancelButton,
                                                      std::unique_ptr<DunlinWorkerJobV010000> jobToRun)
    : juce::ThreadWithProgressWindow (windowTitle, true, hasCancelButton, cancelTimeoutMs),
      title (windowTitle),
      job (std::move (jobToRun))
{
}

DunlinWorkerThreadV010000::~DunlinWorkerThreadV010000()
{
    // The thread has to stop here, while the job that run() uses still exists.
    stopThread (destroyTimeoutMs);
}

void DunlinWorkerThreadV010000::setTickIntervalMs (int milliseconds) noexcept
{
    // At least 1 ms, so run() cannot loop without pausing.
    tickIntervalMs = juce::jmax (1, milliseconds);
}

int DunlinWorkerThreadV010000::getTickIntervalMs() noexcept
{
    return tickIntervalMs;
}

void DunlinWorkerThreadV010000::launch()
{
    // A plain startThread() shows no window and does not lead to threadComplete().
    if (UserPrompts::get().showsProgressWindows())
        launchThread();
    else
        startThread();
}

void DunlinWorkerThreadV010000::run()
{
    // Read once, so a new interval takes effect from the next run.
    const double tick = (double) getTickIntervalMs();
    double due = juce::Time::getMillisecondCounterHiRes() + tick;

    while (! threadShouldExit())
    {
        const double now = juce::Time::getMillisecondCounterHiRes();

        // Rounded up, so that 0.4 ms left waits 1 ms instead of ticking early.
        if (due > now)
            wait ((int) std::ceil (due - now));

        if (threadShouldExit())
            return;

        // Keep to the rate, but after a long stall start afresh rather than send a burst.
        due = juce::jmax (due + tick, juce::Time::getMillisecondCounterHiRes());

        // Passing this thread lets the wait for the lock end when an exit is requested; otherwise
        // stopping it from the message thread could block both.
        const juce::MessageManagerLock lock (this);
        if (! lock.lockWasGained())
            return; // asked to exit while waiting for the message thread

        const bool goOn = job->tick();
        setProgress (job->getProgress());
        setStatusMessage (job->getStatusText());

        if (! goOn)
            return;
    }
}

void DunlinWorkerThreadV010000::threadComplete (bool userPressedCancel)
{
    // Only a cancel is reported to the job; a normal end needs no call.
    if (userPressedCancel)
        job->cancelled();
}
} // namespace Solvane
