#include "DrumGridSettingsViewV010000.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
DrumGridSettingsViewV010000::DrumGridSettingsViewV010000 (int pad, Beluga::PadData* record)
    : padIndex (pad), padData (record)
{
    addTitle ("DrumGrid", "Drum Grid");
    setUpNoteBox (noteCombo, "StartNoteCombo", padData->note);
    setUpOctaveBox (octaveCombo, "OctavesCombo", padData->octaves);
    setUpChannelBox (channelCombo, "DrumChannelCombo", padData->channel);
    noteCombo.addListener (this);
    octaveCombo.addListener (this);
    channelCombo.addListener (this);
    rows = { { &addLabel (noteLabel, "StartNote", "Start Note"), &noteCombo, 25 }, { &addLabel (octaveLabel, "Octaves", "Octave"), &octaveCombo, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addLabel (colourLabel, "Colour", "Colour");
    makeColourButtons (colourButtons, 808, padData->colour, this);
    setUpRemove (this);
}

DrumGridSettingsViewV010000::~DrumGridSettingsViewV010000() = default;

void DrumGridSettingsViewV010000::resized()
{
    layOut (rows, { { &colourLabel, &colourButtons } });
}

void DrumGridSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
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

void DrumGridSettingsViewV010000::buttonClicked (juce::Button* button)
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
