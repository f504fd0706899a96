#include "ChromaticKeyboardSettingsViewV010000.h"
#include "BelugaPadGroupTables.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
ChromaticKeyboardSettingsViewV010000::ChromaticKeyboardSettingsViewV010000 (int pad, Beluga::PadData* primary, Beluga::PadData* secondary)
    : padIndex (pad), primaryPad (primary), secondaryPad (secondary)
{
    addTitle ("ChromaticKeyboard", "Chromatic Keyboard");
    addLabel (octaveLabel, "Octave", "Octave");
    setUpOctaveBox (octaveCombo, "OctaveCombo", secondaryPad->octaves);
    octaveCombo.addListener (this);
    addLabel (primaryLabel, "PrimaryColour", "Primary Colour");
    makeColourButtons (primaryColourButtons, 808, primaryPad->colour, this);
    addLabel (secondaryLabel, "SecondaryColour", "Secondary Colour");
    makeColourButtons (secondaryColourButtons, 404, secondaryPad->colour, this);
    setUpRemove (this);
}

ChromaticKeyboardSettingsViewV010000::~ChromaticKeyboardSettingsViewV010000() = default;

void ChromaticKeyboardSettingsViewV010000::resized()
{
    layOut ({ { &octaveLabel, &octaveCombo, 25 } }, { { &primaryLabel, &primaryColourButtons }, { &secondaryLabel, &secondaryColourButtons } });
}

void ChromaticKeyboardSettingsViewV010000::buttonClicked (juce::Button* button)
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

void ChromaticKeyboardSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &octaveCombo && box->getSelectedItemIndex() >= 0)
        secondaryPad->octaves = (juce::uint8) box->getSelectedItemIndex();
    else
        return;
    firePadChanged (padIndex, primaryPad);
}
} // namespace Solvane
