/*
 * Edits a key-stroke pad, whose key is kept in param1 and its modifiers in param2; the key editor
 * is loaded from the record first, and later writes both back and reports the change.
 */
#include "BelugaKeyStrokeSettingsViewV010000.h"

namespace Solvane
{
BelugaKeyStrokeSettingsViewV010000::BelugaKeyStrokeSettingsViewV010000 (int pad, Beluga::PadData* record)
    : BelugaPadSettingsView (pad, record)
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
    rows = { { &keyLabel, &keyEditor, 30 } };
    addColourAndRemove();
    // Lets the view itself hold the focus, so a click on its background can take it away from the
    // key editor.
    setWantsKeyboardFocus (true);
}

BelugaKeyStrokeSettingsViewV010000::~BelugaKeyStrokeSettingsViewV010000() = default;
} // namespace Solvane
