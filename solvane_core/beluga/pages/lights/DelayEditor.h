/*
 * Declares a card body with a fixed preferred size and two labelled sliders that work on a Delay
 * held elsewhere.
 */
#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Delay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Delay: duration and gate. */
class DelayEditor : public DeviceEditor
{
public:
    explicit DelayEditor (Delay* operatorToEdit);

    int preferredWidth() const override { return 220; }
    int preferredHeight() const override { return 52; }

    void resized() override;

    juce::Label durationLabel, gateLabel;
    ferrocast::widgets::ClickToWheelSlider durationSlider, gateSlider;

private:
    // Not owned: a plain pointer, so the Delay must outlive this editor.
    Delay* delay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayEditor)
};
} // namespace Solvane::Beluga
