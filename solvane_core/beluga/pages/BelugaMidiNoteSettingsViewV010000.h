#pragma once

#include "BelugaDeviceSideView.h"
#include "BelugaNumberSpinner.h"

namespace Solvane
{
/** The settings of a MIDI note pad: note, octave and colour. */
class BelugaMidiNoteSettingsViewV010000 : public BelugaDeviceSideView, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    BelugaMidiNoteSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaMidiNoteSettingsViewV010000() override;

    void resized() override;
    int getContainerHeight() override { return 300; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    juce::Label noteLabel, octaveLabel, colourLabel;
    juce::ComboBox noteCombo, octaveCombo;

public:
    juce::OwnedArray<BelugaColourButton> colourButtons;
    int padIndex;
    Beluga::PadData* padData;

private:
    std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaMidiNoteSettingsViewV010000)
};
} // namespace Solvane
