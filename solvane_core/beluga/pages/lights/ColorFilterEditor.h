#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/ColorFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Solvane::Beluga
{
/** The card editor of a Color Filter: the target hue, saturation and value and their tolerances. */
class ColorFilterEditor : public DeviceEditor
{
public:
    explicit ColorFilterEditor (ColorFilter* operatorToEdit);

    int preferredWidth() const override { return 230; }
    int preferredHeight() const override { return 144; }

    void resized() override;

    std::array<juce::Label, 6> labels;
    std::array<ferrocast::widgets::ClickToWheelSlider, 6> sliders;

private:
    ColorFilter* filter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorFilterEditor)
};
} // namespace Solvane::Beluga
