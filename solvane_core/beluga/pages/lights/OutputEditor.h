#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Output.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of an Output: the index of the output it hands its lights to. */
class OutputEditor : public DeviceEditor
{
public:
    explicit OutputEditor (Output* operatorToEdit);

    int preferredWidth() const override { return 190; }
    int preferredHeight() const override { return 26; }

    void resized() override;

    juce::Label trackLabel;
    ferrocast::widgets::ClickToWheelSlider targetSlider;

private:
    Output* output;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputEditor)
};
} // namespace Solvane::Beluga
