#pragma once

#include <juce_events/juce_events.h>

/**
    Asks the application to quit once more after the modal windows that a quit
    request dismissed have had time to go. Create it with new: it deletes itself
    when it fires. Message thread only.
*/
class AsyncQuitRetrier : private juce::Timer
{
public:
    static constexpr int retryDelayMs = 500;

    AsyncQuitRetrier();
    ~AsyncQuitRetrier() override;

    /** Deletes the retriers that have not fired; the application calls it at shut-down,
        when the message loop that would fire them has already ended. */
    static void deleteAll();

    static int getNumPending();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (AsyncQuitRetrier)
};
