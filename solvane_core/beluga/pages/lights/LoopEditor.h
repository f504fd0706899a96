#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Loop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Loop: rate, gate, repeats and the hold toggle. */
class LoopEditor : public DeviceEditor
{
public:
    explicit LoopEditor (Loop* operatorToEdit);

    int preferredWidth() const override { return 220; }
    int preferredHeight() const override { return 102; }

    void resized() override;

    juce::Label rateLabel, gateLabel, repeatsLabel;
    ferrocast::widgets::ClickToWheelSlider rateSlider, gateSlider, repeatsSlider;
    juce::ToggleButton holdToggle;

private:
    void applyDimming();

    Loop* loop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopEditor)
};
} // namespace Solvane::Beluga
