#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** A small amber dot that flashes when signals pass and fades over nine ticks. */
class ActivityDot : public juce::Component, private juce::Timer
{
public:
    ActivityDot() = default;
    ~ActivityDot() override;

    /** Lights the dot fully and starts the fade. */
    void flash();

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    bool isFading() const { return isTimerRunning(); }

    float level = 0.0f;
};
} // namespace Solvane::Beluga
