#pragma once

#include "BelugaDeviceSideView.h"
#include "BelugaNumberSpinner.h"

namespace Solvane
{
/** The settings of a program-change pad: program, channel and colour. */
class BelugaPCButtonSettingsViewV010000 : public BelugaDeviceSideView, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    BelugaPCButtonSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaPCButtonSettingsViewV010000() override;

    void resized() override;
    int getContainerHeight() override { return 320; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void setUpSpinner (BelugaNumberSpinner& spinner, int field, std::function<void (int)> write);

    juce::Label numberLabel, channelLabel, colourLabel;
    juce::ComboBox channelCombo;
    BelugaNumberSpinner numberSpinner;

public:
    juce::OwnedArray<BelugaColourButton> colourButtons;
    int padIndex;
    Beluga::PadData* padData;

private:
    std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaPCButtonSettingsViewV010000)
};
} // namespace Solvane
