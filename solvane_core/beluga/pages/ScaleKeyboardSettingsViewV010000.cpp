/*
 * Edits the root note, octave and scale of a scale keyboard, which are kept in the secondary pad's
 * record. The boxes are filled from that record before the listeners are added; a later choice is
 * written back and then announced through the primary pad.
 */
#include "ScaleKeyboardSettingsViewV010000.h"
#include "BelugaPadGroupTables.h"

namespace Solvane
{
ScaleKeyboardSettingsViewV010000::ScaleKeyboardSettingsViewV010000 (int pad, Beluga::PadData* primary, Beluga::PadData* secondary)
    : BelugaKeyboardSettingsView (pad, primary, secondary)
{
    addTitle ("ScaleKeyboard", "Scale Keyboard");
    addLabel (rootLabel, "RootNote", "Root Note");
    setUpNoteBox (rootCombo, "RootNoteCombo", secondaryPad->note);
    addLabel (octaveLabel, "Octave", "Octave");
    setUpOctaveBox (octaveCombo, "OctaveCombo", secondaryPad->octaves);
    addLabel (scaleLabel, "Scale", "Scale");
    scaleCombo.setName ("ScaleCombo");
    // Item ids start at 1 because ComboBox keeps 0 for "nothing selected".
    for (int i = 0; i < 16; ++i)
        scaleCombo.addItem (Beluga::scaleNames[(size_t) i], i + 1);
    // Mode 3 selects id 4, and comboBoxChanged turns id 4 back into 3. A mode of 16 or more has no
    // name in the list and leaves the box empty.
    scaleCombo.setSelectedId (secondaryPad->mode < 16 ? secondaryPad->mode + 1 : 0, juce::dontSendNotification);
    addAndMakeVisible (scaleCombo);
    for (auto* box : { &rootCombo, &octaveCombo, &scaleCombo })
        box->addListener (this);
    rows = { { &rootLabel, &rootCombo, 25 }, { &octaveLabel, &octaveCombo, 25 }, { &scaleLabel, &scaleCombo, 25 } };
    addColoursAndRemove();
}

ScaleKeyboardSettingsViewV010000::~ScaleKeyboardSettingsViewV010000() = default;

void ScaleKeyboardSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &rootCombo && box->getSelectedItemIndex() >= 0)
        secondaryPad->note = (juce::uint8) box->getSelectedItemIndex();
    else if (box == &octaveCombo && box->getSelectedItemIndex() >= 0)
        secondaryPad->octaves = (juce::uint8) box->getSelectedItemIndex();
    else if (box == &scaleCombo && box->getSelectedId() > 0)
        secondaryPad->mode = (juce::uint8) (box->getSelectedId() - 1);
    else
        return;
    firePadChanged (padIndex, primaryPad);
}
} // namespace Solvane
