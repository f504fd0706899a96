#include "ScaleKeyboardSettingsViewV010000.h"
#include "BelugaPadGroupTables.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
ScaleKeyboardSettingsViewV010000::ScaleKeyboardSettingsViewV010000 (int pad, Beluga::PadData* primary, Beluga::PadData* secondary)
    : padIndex (pad), primaryPad (primary), secondaryPad (secondary)
{
    addTitle ("ScaleKeyboard", "Scale Keyboard");
    addLabel (rootLabel, "RootNote", "Root Note");
    setUpNoteBox (rootCombo, "RootNoteCombo", secondaryPad->note);
    addLabel (octaveLabel, "Octave", "Octave");
    setUpOctaveBox (octaveCombo, "OctaveCombo", secondaryPad->octaves);
    addLabel (scaleLabel, "Scale", "Scale");
    scaleCombo.setName ("ScaleCombo");
    for (int i = 0; i < 16; ++i)
        scaleCombo.addItem (Beluga::scaleNames[(size_t) i], i + 1);
    scaleCombo.setSelectedId (secondaryPad->mode < 16 ? secondaryPad->mode + 1 : 0, juce::dontSendNotification);
    addAndMakeVisible (scaleCombo);
    for (auto* box : { &rootCombo, &octaveCombo, &scaleCombo })
        box->addListener (this);
    addLabel (primaryLabel, "PrimaryColour", "Primary Colour");
    makeColourButtons (primaryColourButtons, 808, primaryPad->colour, this);
    addLabel (secondaryLabel, "SecondaryColour", "Secondary Colour");
    makeColourButtons (secondaryColourButtons, 404, secondaryPad->colour, this);
    setUpRemove (this);
}

ScaleKeyboardSettingsViewV010000::~ScaleKeyboardSettingsViewV010000() = default;

void ScaleKeyboardSettingsViewV010000::resized()
{
    layOut ({ { &rootLabel, &rootCombo, 25 }, { &octaveLabel, &octaveCombo, 25 }, { &scaleLabel, &scaleCombo, 25 } }, { { &primaryLabel, &primaryColourButtons }, { &secondaryLabel, &secondaryColourButtons } });
}

void ScaleKeyboardSettingsViewV010000::buttonClicked (juce::Button* button)
{
    if (button == &removeButton)
    {
        removeFunction (padIndex, primaryPad);
        return;
    }
    if (auto* swatch = dynamic_cast<BelugaColourButton*> (button); swatch != nullptr && swatch->getToggleState())
    {
        auto* record = swatch->getRadioGroupId() == 404 ? secondaryPad : primaryPad;
        record->colour = Beluga::PadColors[(size_t) (swatch->getComponentID().getIntValue() % 256 % 18)];
        firePadChanged (padIndex, primaryPad);
    }
}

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
