#include "BelugaMidiNoteSettingsViewV010000.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
BelugaMidiNoteSettingsViewV010000::BelugaMidiNoteSettingsViewV010000 (int pad, Beluga::PadData* record)
    : padIndex (pad), padData (record)
{
    addTitle ("MidiNoteChange", "Midi Note Change");
    setUpNoteBox (noteCombo, "NoteCombo", padData->note);
    setUpOctaveBox (octaveCombo, "OctaveCombo", padData->octaves);
    noteCombo.addListener (this);
    octaveCombo.addListener (this);
    rows = { { &addLabel (noteLabel, "Note", "Note"), &noteCombo, 25 }, { &addLabel (octaveLabel, "Octave", "Octave"), &octaveCombo, 25 } };
    addLabel (colourLabel, "Colour", "Colour");
    makeColourButtons (colourButtons, 808, padData->colour, this);
    setUpRemove (this);
}

BelugaMidiNoteSettingsViewV010000::~BelugaMidiNoteSettingsViewV010000() = default;

void BelugaMidiNoteSettingsViewV010000::resized()
{
    layOut (rows, { { &colourLabel, &colourButtons } });
}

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

void BelugaMidiNoteSettingsViewV010000::buttonClicked (juce::Button* button)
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
