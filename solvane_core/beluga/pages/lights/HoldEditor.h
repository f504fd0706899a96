#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Hold.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Hold: duration, gate, mode and the release toggle. */
class HoldEditor : public DeviceEditor
{
public:
    explicit HoldEditor (Hold* operatorToEdit);

    int preferredWidth() const override { return 220; }
    int preferredHeight() const override { return 104; }

    void resized() override;

    juce::Label durationLabel, gateLabel, modeLabel;
    ferrocast::widgets::ClickToWheelSlider durationSlider, gateSlider;
    juce::ComboBox modeBox;
    juce::ToggleButton releaseToggle;

private:
    void applyDimming();

    Hold* hold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoldEditor)
};
} // namespace Solvane::Beluga
