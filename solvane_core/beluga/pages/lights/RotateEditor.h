#pragma once

#include "DeviceEditor.h"
#include "beluga/lights/Rotate.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Rotate: the angle and the bypass toggle, laid out as the Flip editor. */
class RotateEditor : public DeviceEditor
{
public:
    explicit RotateEditor (Rotate* operatorToEdit);

    int preferredWidth() const override { return 160; }
    int preferredHeight() const override { return 56; }

    void resized() override;

    juce::ComboBox modeBox;
    juce::ToggleButton bypassToggle;

private:
    Rotate* rotate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotateEditor)
};
} // namespace Solvane::Beluga
