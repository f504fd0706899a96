/*
 * Declares an editor that works directly on a Layer held by raw pointer, with the rule that
 * enables the range slider kept private.
 */
#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Layer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Layer: target layer, blending and range. */
class LayerEditor : public DeviceEditor
{
public:
    explicit LayerEditor (Layer* operatorToEdit);

    int preferredWidth() const override { return 220; }
    // Matches resized(): three 24-pixel rows and two 4-pixel gaps make 80.
    int preferredHeight() const override { return 80; }

    void resized() override;

    juce::Label targetLabel, blendLabel, rangeLabel;
    ferrocast::widgets::ClickToWheelSlider targetSlider, rangeSlider;
    juce::ComboBox blendBox;

private:
    void applyRangeRule();

    Layer* layer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayerEditor)
};
} // namespace Solvane::Beluga
