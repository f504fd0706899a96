#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>

/**
    Guards one blocking HTTP exchange: a stream that delivers nothing for the stall
    time, or whose caller is asked to stop (Cancel, shut-down), is cancelled from this
    thread, which ends the blocking connect or read within about a second.
*/
class RequestWatchdog : private juce::Thread
{
public:
    enum class Reason
    {
        none,
        stalled,
        stopped
    };

    /** shouldStop is polled from the watchdog's thread and must be thread-safe. */
    RequestWatchdog (int stallTimeoutMs, std::function<bool()> shouldStop);
    ~RequestWatchdog() override;

    /** The stream to cancel when the guard fires (null: none); restarts the stall clock. */
    void watch (juce::WebInputStream* stream);

    /** Data arrived: restarts the stall clock. */
    void noteProgress();

    Reason getReason() const { return reason.load(); }

private:
    void run() override;

    const int stallTimeoutMs;
    const std::function<bool()> shouldStop;
    juce::CriticalSection streamLock;
    juce::WebInputStream* stream = nullptr;
    std::atomic<juce::uint32> lastProgress { 0 };
    std::atomic<Reason> reason { Reason::none };

    JUCE_DECLARE_NON_COPYABLE (RequestWatchdog)
};
