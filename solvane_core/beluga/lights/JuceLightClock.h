#pragma once

#include "LightClock.h"

#include <juce_events/juce_events.h>

namespace Solvane::Beluga
{
/** The product's clock: JUCE's high-resolution counter and a message-thread timer. */
class JuceLightClock : public LightClock, private juce::Timer
{
public:
    ~JuceLightClock() override { juce::Timer::stopTimer(); }

    double nowMs() override { return juce::Time::getMillisecondCounterHiRes(); }
    void startTimer (int intervalMs) override { juce::Timer::startTimer (intervalMs); }
    void stopTimer() override { juce::Timer::stopTimer(); }
    bool isTimerRunning() const override { return juce::Timer::isTimerRunning(); }

private:
    void timerCallback() override
    {
        if (onTimer)
            onTimer();
    }
};
} // namespace Solvane::Beluga
