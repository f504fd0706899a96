#pragma once

#include "BelugaPadSettingsView.h"
#include "KeyEditor.h"

namespace Solvane
{
/** The settings of a key-stroke pad: the key with its modifiers, and the colour. */
class BelugaKeyStrokeSettingsViewV010000 : public BelugaPadSettingsView
{
public:
    BelugaKeyStrokeSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaKeyStrokeSettingsViewV010000() override;

    int getContainerHeight() override { return 320; }

private:
    juce::Label keyLabel;

public:
    KeyEditor keyEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaKeyStrokeSettingsViewV010000)
};
} // namespace Solvane
