#pragma once

#include "BelugaDeviceSideView.h"
#include "KeyEditor.h"

namespace Solvane
{
/** The settings of a key-stroke pad: the key with its modifiers, and the colour. */
class BelugaKeyStrokeSettingsViewV010000 : public BelugaDeviceSideView, private juce::Button::Listener
{
public:
    BelugaKeyStrokeSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaKeyStrokeSettingsViewV010000() override;

    void resized() override;
    int getContainerHeight() override { return 320; }

private:
    void buttonClicked (juce::Button* button) override;

    juce::Label keyLabel, colourLabel;

public:
    KeyEditor keyEditor;
    juce::OwnedArray<BelugaColourButton> colourButtons;
    int padIndex;
    Beluga::PadData* padData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaKeyStrokeSettingsViewV010000)
};
} // namespace Solvane
