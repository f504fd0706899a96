#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Tone.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Solvane::Beluga
{
/** The card editor of a Tone: hue shift and the saturation and value limits, one row each. */
class ToneEditor : public DeviceEditor
{
public:
    explicit ToneEditor (Tone* operatorToEdit);

    int preferredWidth() const override { return 220; }
    int preferredHeight() const override { return 120; }

    void resized() override;

    std::array<juce::Label, 5> labels;
    std::array<ferrocast::widgets::ClickToWheelSlider, 5> sliders;

private:
    Tone* tone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneEditor)
};
} // namespace Solvane::Beluga
