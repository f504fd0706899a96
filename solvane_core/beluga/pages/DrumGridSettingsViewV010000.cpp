/*
 * Edits a drum grid's start note, octave and channel in one pad record. The boxes are filled from
 * the record, and comboBoxChanged writes a choice back before it announces the pad, so a receiver
 * finds the new value in place.
 */
#include "DrumGridSettingsViewV010000.h"

namespace Solvane
{
DrumGridSettingsViewV010000::DrumGridSettingsViewV010000 (int pad, Beluga::PadData* record)
    : BelugaPadSettingsView (pad, record)
{
    addTitle ("DrumGrid", "Drum Grid");
    setUpNoteBox (noteCombo, "StartNoteCombo", padData->note);
    setUpOctaveBox (octaveCombo, "OctavesCombo", padData->octaves);
    setUpChannelBox (channelCombo, "DrumChannelCombo", padData->channel);
    noteCombo.addListener (this);
    octaveCombo.addListener (this);
    channelCombo.addListener (this);
    rows = { { &addLabel (noteLabel, "StartNote", "Start Note"), &noteCombo, 25 }, { &addLabel (octaveLabel, "Octaves", "Octave"), &octaveCombo, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addColourAndRemove();
}

DrumGridSettingsViewV010000::~DrumGridSettingsViewV010000() = default;

void DrumGridSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    // Note and octave are stored as the item's index, the channel as the item's id less one: id 10
    // is stored as 9. A box without a selection changes nothing and announces nothing.
    if (box == &noteCombo && box->getSelectedItemIndex() >= 0)
        padData->note = (juce::uint8) box->getSelectedItemIndex();
    else if (box == &octaveCombo && box->getSelectedItemIndex() >= 0)
        padData->octaves = (juce::uint8) box->getSelectedItemIndex();
    else if (box == &channelCombo && box->getSelectedId() > 0)
        padData->channel = (juce::uint8) (box->getSelectedId() - 1);
    else
        return;
    firePadChanged (padIndex, padData);
}
} // namespace Solvane
