#pragma once

#include "BelugaPadSettingsView.h"

namespace Solvane
{
/** The settings of a drum grid, kept in the bottom-left pad of its block: start note, octave, channel and colour. */
class DrumGridSettingsViewV010000 : public BelugaPadSettingsView, private juce::ComboBox::Listener
{
public:
    DrumGridSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~DrumGridSettingsViewV010000() override;

    int getContainerHeight() override { return 320; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label noteLabel, octaveLabel, channelLabel;
    juce::ComboBox noteCombo, octaveCombo, channelCombo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumGridSettingsViewV010000)
};
} // namespace Solvane
