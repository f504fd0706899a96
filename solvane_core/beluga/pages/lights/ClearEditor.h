#pragma once

#include "DeviceEditor.h"
#include "beluga/lights/Clear.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Clear: what it clears. */
class ClearEditor : public DeviceEditor
{
public:
    explicit ClearEditor (Clear* operatorToEdit);

    int preferredWidth() const override { return 180; }
    int preferredHeight() const override { return 26; }

    void resized() override;

    juce::Label modeLabel;
    juce::ComboBox modeBox;

private:
    Clear* clear;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClearEditor)
};
} // namespace Solvane::Beluga
