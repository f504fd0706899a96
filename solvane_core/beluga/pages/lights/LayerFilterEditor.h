#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/LayerFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Layer Filter: the target layer and the range around it. */
class LayerFilterEditor : public DeviceEditor
{
public:
    explicit LayerFilterEditor (LayerFilter* operatorToEdit);

    int preferredWidth() const override { return 220; }
    int preferredHeight() const override { return 52; }

    void resized() override;

    juce::Label targetLabel, rangeLabel;
    ferrocast::widgets::ClickToWheelSlider targetSlider, rangeSlider;

private:
    LayerFilter* filter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayerFilterEditor)
};
} // namespace Solvane::Beluga
