#pragma once

#include "BelugaDeviceSideView.h"
#include "BelugaNumberSpinner.h"

namespace Solvane
{
/** The settings of a drum grid, kept in the bottom-left pad of its block: start note, octave, channel and colour. */
class DrumGridSettingsViewV010000 : public BelugaDeviceSideView, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    DrumGridSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~DrumGridSettingsViewV010000() override;

    void resized() override;
    int getContainerHeight() override { return 320; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    juce::Label noteLabel, octaveLabel, channelLabel, colourLabel;
    juce::ComboBox noteCombo, octaveCombo, channelCombo;

public:
    juce::OwnedArray<BelugaColourButton> colourButtons;
    int padIndex;
    Beluga::PadData* padData;

private:
    std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumGridSettingsViewV010000)
};
} // namespace Solvane
