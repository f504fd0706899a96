#include "BelugaKeyStrokeSettingsViewV010000.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
BelugaKeyStrokeSettingsViewV010000::BelugaKeyStrokeSettingsViewV010000 (int pad, Beluga::PadData* record)
    : padIndex (pad), padData (record)
{
    addTitle ("KeyStroke", "Key Stroke");
    addLabel (keyLabel, "KeyCombination", "Key Combination");
    keyEditor.hidUsage = padData->param1;
    keyEditor.modifiers = padData->param2;
    keyEditor.onKeyChanged = [this] (int usage, juce::uint8 modifiers)
    {
        padData->param1 = (juce::uint8) (usage & 0xFF);
        padData->param2 = modifiers;
        firePadChanged (padIndex, padData);
    };
    addAndMakeVisible (keyEditor);
    addLabel (colourLabel, "Colour", "Colour");
    makeColourButtons (colourButtons, 808, padData->colour, this);
    setUpRemove (this);
    setWantsKeyboardFocus (true);
}

BelugaKeyStrokeSettingsViewV010000::~BelugaKeyStrokeSettingsViewV010000() = default;

void BelugaKeyStrokeSettingsViewV010000::resized()
{
    layOut ({ { &keyLabel, &keyEditor, 30 } }, { { &colourLabel, &colourButtons } });
}

void BelugaKeyStrokeSettingsViewV010000::buttonClicked (juce::Button* button)
{
    if (button == &removeButton)
    {
        removeFunction (padIndex, padData);
        return;
    }
    if (auto* swatch = dynamic_cast<BelugaColourButton*> (button); swatch != nullptr && swatch->getToggleState())
    {
        padData->colour = Beluga::PadColors[(size_t) (swatch->getComponentID().getIntValue() % 256 % 18)];
        firePadChanged (padIndex, padData);
    }
}
} // namespace Solvane
