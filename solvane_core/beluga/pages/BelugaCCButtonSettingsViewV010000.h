#pragma once

#include "BelugaDeviceSideView.h"
#include "BelugaNumberSpinner.h"

namespace Solvane
{
/** The settings of a control-change pad: mode, controller, on value, channel and colour. */
class BelugaCCButtonSettingsViewV010000 : public BelugaDeviceSideView, private juce::ComboBox::Listener, private juce::Button::Listener
{
public:
    BelugaCCButtonSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaCCButtonSettingsViewV010000() override;

    void resized() override;
    int getContainerHeight() override { return 420; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void setUpSpinner (BelugaNumberSpinner& spinner, int field, std::function<void (int)> write);

    juce::Label modeLabel, numberLabel, onValueLabel, channelLabel, colourLabel;
    juce::ComboBox modeCombo, channelCombo;
    BelugaNumberSpinner numberSpinner, onValueSpinner;

public:
    juce::OwnedArray<BelugaColourButton> colourButtons;
    int padIndex;
    Beluga::PadData* padData;

private:
    std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaCCButtonSettingsViewV010000)
};
} // namespace Solvane
