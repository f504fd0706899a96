#include "CompactWorkerThread.h"
#include "common/UserPrompts.h"

#include <cmath>

namespace Solvane
{
std::atomic<int> CompactWorkerThread::tickIntervalMs { CompactWorkerThread::defaultTickIntervalMs };

CompactWorkerThread::CompactWorkerThread (const juce::String& windowTitle, bool hasCancelButton,
                                          std::unique_ptr<CompactWorkerJob> jobToRun)
    : juce::ThreadWithProgressWindow (windowTitle, true, hasCancelButton, cancelTimeoutMs),
      title (windowTitle),
      job (std::move (jobToRun))
{
}

CompactWorkerThread::~CompactWorkerThread()
{
    stopThread (destroyTimeoutMs);
}

void CompactWorkerThread::setTickIntervalMs (int milliseconds) noexcept
{
    tickIntervalMs = juce::jmax (1, milliseconds);
}

int CompactWorkerThread::getTickIntervalMs() noexcept
{
    return tickIntervalMs;
}

void CompactWorkerThread::launch()
{
    if (UserPrompts::get().showsProgressWindows())
        launchThread();
    else
        startThread();
}

void CompactWorkerThread::run()
{
    // A job with a period of its own keeps it, unless a test or benchmark has set the shared tick.
    const int shared = getTickIntervalMs();
    const double tick = (double) (job->periodMs > 0 && shared == defaultTickIntervalMs ? job->periodMs : shared);
    double due = juce::Time::getMillisecondCounterHiRes() + tick;

    while (! threadShouldExit())
    {
        const double now = juce::Time::getMillisecondCounterHiRes();

        if (due > now)
            wait ((int) std::ceil (due - now));

        if (threadShouldExit())
            return;

        // Keep to the rate, but after a long stall start afresh rather than send a burst.
        due = juce::jmax (due + tick, juce::Time::getMillisecondCounterHiRes());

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

void CompactWorkerThread::threadComplete (bool userPressedCancel)
{
    if (userPressedCancel)
        job->cancelled();
}
} // namespace Solvane
