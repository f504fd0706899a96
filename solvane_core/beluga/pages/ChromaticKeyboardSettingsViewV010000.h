#pragma once

#include "BelugaKeyboardSettingsView.h"

namespace Solvane
{
/** The settings of a chromatic keyboard: its octave (kept with the root colour in the lower row's first pad) and the key colours. */
class ChromaticKeyboardSettingsViewV010000 : public BelugaKeyboardSettingsView, private juce::ComboBox::Listener
{
public:
    ChromaticKeyboardSettingsViewV010000 (int padIndex, Beluga::PadData* primaryPad, Beluga::PadData* secondaryPad);
    ~ChromaticKeyboardSettingsViewV010000() override;

    int getContainerHeight() override { return 320; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label octaveLabel;
    juce::ComboBox octaveCombo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChromaticKeyboardSettingsViewV010000)
};
} // namespace Solvane
