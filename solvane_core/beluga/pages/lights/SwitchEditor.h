#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "beluga/lights/Switch.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Switch: which macro it sets and to what. */
class SwitchEditor : public DeviceEditor
{
public:
    explicit SwitchEditor (Switch* operatorToEdit);

    int preferredWidth() const override { return 200; }
    int preferredHeight() const override { return 52; }

    void resized() override;

    juce::Label macroLabel, valueLabel;
    juce::ComboBox macroBox;
    ferrocast::widgets::ClickToWheelSlider valueSlider;

private:
    Switch* switchOperator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchEditor)
};
} // namespace Solvane::Beluga
