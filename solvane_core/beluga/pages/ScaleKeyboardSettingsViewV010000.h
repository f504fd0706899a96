#pragma once

#include "BelugaKeyboardSettingsView.h"

namespace Solvane
{
/** The settings of a scale keyboard: root, octave, scale and root colour (kept in the anchor pad) and the other degrees' colour. */
class ScaleKeyboardSettingsViewV010000 : public BelugaKeyboardSettingsView, private juce::ComboBox::Listener
{
public:
    ScaleKeyboardSettingsViewV010000 (int padIndex, Beluga::PadData* primaryPad, Beluga::PadData* secondaryPad);
    ~ScaleKeyboardSettingsViewV010000() override;

    int getContainerHeight() override { return 440; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label rootLabel, octaveLabel, scaleLabel;
    juce::ComboBox rootCombo, octaveCombo, scaleCombo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleKeyboardSettingsViewV010000)
};
} // namespace Solvane
