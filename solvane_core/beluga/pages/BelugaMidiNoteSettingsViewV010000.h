#pragma once

#include "BelugaPadSettingsView.h"

namespace Solvane
{
/** The settings of a MIDI note pad: note, octave and colour. */
class BelugaMidiNoteSettingsViewV010000 : public BelugaPadSettingsView, private juce::ComboBox::Listener
{
public:
    BelugaMidiNoteSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaMidiNoteSettingsViewV010000() override;

    int getContainerHeight() override { return 300; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label noteLabel, octaveLabel;
    juce::ComboBox noteCombo, octaveCombo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaMidiNoteSettingsViewV010000)
};
} // namespace Solvane
