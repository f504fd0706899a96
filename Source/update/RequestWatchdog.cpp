#include "RequestWatchdog.h"

RequestWatchdog::RequestWatchdog (int stallMs, std::function<bool()> stop)
    : juce::Thread ("RequestWatchdog"), stallTimeoutMs (juce::jmax (1, stallMs)), shouldStop (std::move (stop))
{
    noteProgress();
    startThread();
}

RequestWatchdog::~RequestWatchdog()
{
    stopThread (-1); // its wait wakes on the stop; a thread killed after a limit could keep streamLock
}

void RequestWatchdog::watch (juce::WebInputStream* s)
{
    const juce::ScopedLock sl (streamLock);
    stream = s;
    noteProgress();

    // A guard that already fired cancels any later stream at once.
    if (stream != nullptr && reason.load() != Reason::none)
        stream->cancel();
}

void RequestWatchdog::noteProgress()
{
    lastProgress = juce::Time::getMillisecondCounter();
}

void RequestWatchdog::run()
{
    while (! threadShouldExit() && reason.load() == Reason::none)
    {
        wait (20);

        // Only a stream in progress can stall or be stopped; between streams nothing fires.
        const juce::ScopedLock sl (streamLock);
        if (stream == nullptr)
            continue;

        auto why = Reason::none;
        if (shouldStop != nullptr && shouldStop())
            why = Reason::stopped;
        else if (const auto last = lastProgress.load(); (int) (juce::Time::getMillisecondCounter() - last) > stallTimeoutMs)
            why = Reason::stalled; // the progress read first: a note made meanwhile never makes "now" look earlier

        if (why != Reason::none)
        {
            reason = why;
            stream->cancel();
        }
    }
}
