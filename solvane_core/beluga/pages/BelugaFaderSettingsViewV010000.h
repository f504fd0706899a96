#pragma once

#include "BelugaPadSettingsView.h"

namespace Solvane
{
/** The settings of a fader (the page copies them to the whole column or row): controller, channel and colour. */
class BelugaFaderSettingsViewV010000 : public BelugaPadSettingsView, private juce::ComboBox::Listener
{
public:
    BelugaFaderSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaFaderSettingsViewV010000() override;

    int getContainerHeight() override { return 320; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label numberLabel, channelLabel;
    juce::ComboBox channelCombo;
    BelugaNumberSpinner numberSpinner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaFaderSettingsViewV010000)
};
} // namespace Solvane
