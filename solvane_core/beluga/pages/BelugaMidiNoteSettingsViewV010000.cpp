/*
 * Edits a note pad through two boxes whose item indices are stored unchanged in the record's note
 * and octaves. The listener is attached after both boxes are preselected, and a valid choice is
 * written first and reported second.
 */
#include "BelugaMidiNoteSettingsViewV010000.h"

namespace Solvane
{
BelugaMidiNoteSettingsViewV010000::BelugaMidiNoteSettingsViewV010000 (int pad, Beluga::PadData* record)
    : BelugaPadSettingsView (pad, record)
{
    addTitle ("MidiNoteChange", "Midi Note Change");
    setUpNoteBox (noteCombo, "NoteCombo", padData->note);
    setUpOctaveBox (octaveCombo, "OctaveCombo", padData->octaves);
    noteCombo.addListener (this);
    octaveCombo.addListener (this);
    rows = { { &addLabel (noteLabel, "Note", "Note"), &noteCombo, 25 }, { &addLabel (octaveLabel, "Octave", "Octave"), &octaveCombo, 25 } };
    addColourAndRemove();
}

BelugaMidiNoteSettingsViewV010000::~BelugaMidiNoteSettingsViewV010000() = default;

// An index of -1 means no selection and ends in the early return, so the record keeps its value
// and nothing is reported. Picking octave "3" stores 5, its place in the list.
void BelugaMidiNoteSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    // Note and octave are reported like every other edit, so the page knows the layout changed.
    if (box == &noteCombo && box->getSelectedItemIndex() >= 0)
        padData->note = (juce::uint8) box->getSelectedItemIndex();
    else if (box == &octaveCombo && box->getSelectedItemIndex() >= 0)
        padData->octaves = (juce::uint8) box->getSelectedItemIndex();
    else
        return;
    firePadChanged (padIndex, padData);
}
} // namespace Solvane
