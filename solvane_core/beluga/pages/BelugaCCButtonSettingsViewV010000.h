#pragma once

#include "BelugaPadSettingsView.h"

namespace Solvane
{
/** The settings of a control-change pad: mode, controller, on value, channel and colour. */
class BelugaCCButtonSettingsViewV010000 : public BelugaPadSettingsView, private juce::ComboBox::Listener
{
public:
    BelugaCCButtonSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaCCButtonSettingsViewV010000() override;

    int getContainerHeight() override { return 420; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label modeLabel, numberLabel, onValueLabel, channelLabel;
    juce::ComboBox modeCombo, channelCombo;
    BelugaNumberSpinner numberSpinner, onValueSpinner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaCCButtonSettingsViewV010000)
};
} // namespace Solvane
