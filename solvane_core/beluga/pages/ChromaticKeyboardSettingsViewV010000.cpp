/*
 * Shows the octave box of a chromatic keyboard and writes a choice straight into the secondary
 * pad's record. The change is then announced through the primary pad.
 */
#include "ChromaticKeyboardSettingsViewV010000.h"
#include "BelugaPadGroupTables.h"

namespace Solvane
{
ChromaticKeyboardSettingsViewV010000::ChromaticKeyboardSettingsViewV010000 (int pad, Beluga::PadData* primary, Beluga::PadData* secondary)
    : BelugaKeyboardSettingsView (pad, primary, secondary)
{
    addTitle ("ChromaticKeyboard", "Chromatic Keyboard");
    addLabel (octaveLabel, "Octave", "Octave");
    setUpOctaveBox (octaveCombo, "OctaveCombo", secondaryPad->octaves);
    octaveCombo.addListener (this);
    rows = { { &octaveLabel, &octaveCombo, 25 } };
    addColoursAndRemove();
}

ChromaticKeyboardSettingsViewV010000::~ChromaticKeyboardSettingsViewV010000() = default;

void ChromaticKeyboardSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    // The item's index is the stored octave; an index of -1, for no selection, must not reach the
    // unsigned field.
    if (box == &octaveCombo && box->getSelectedItemIndex() >= 0)
        secondaryPad->octaves = (juce::uint8) box->getSelectedItemIndex();
    else
        return;
    firePadChanged (padIndex, primaryPad);
}
} // namespace Solvane
