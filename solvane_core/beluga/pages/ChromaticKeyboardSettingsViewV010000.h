#pragma once

#include "BelugaDeviceSideView.h"

namespace Solvane
{
/** The settings of a chromatic keyboard: its octave (kept with the root colour in the lower row's first pad) and the key colours. */
class ChromaticKeyboardSettingsViewV010000 : public BelugaDeviceSideView, private juce::Button::Listener, private juce::ComboBox::Listener
{
public:
    ChromaticKeyboardSettingsViewV010000 (int padIndex, Beluga::PadData* primaryPad, Beluga::PadData* secondaryPad);
    ~ChromaticKeyboardSettingsViewV010000() override;

    void resized() override;
    int getContainerHeight() override { return 320; }

private:
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label octaveLabel;
    juce::ComboBox octaveCombo;
    juce::Label primaryLabel, secondaryLabel;

public:
    juce::OwnedArray<BelugaColourButton> primaryColourButtons, secondaryColourButtons;
    int padIndex;
    Beluga::PadData* primaryPad;
    Beluga::PadData* secondaryPad;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChromaticKeyboardSettingsViewV010000)
};
} // namespace Solvane
