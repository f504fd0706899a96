/*
 * Supplies the part of a keyboard's settings that spans its two records: two swatch sets, each
 * writing the colour of its own record, and the removal. addColoursAndRemove reads both records,
 * so neither may be null by then.
 */
#include "BelugaKeyboardSettingsView.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
namespace
{
// The radio group of the secondary swatches tells them from the primary ones.
constexpr int primaryGroup = 808;
// Both sets share one parent, and JUCE radio groups act among siblings, so an equal number would
// let one set switch the other off.
constexpr int secondaryGroup = 404;
} // namespace

BelugaKeyboardSettingsView::BelugaKeyboardSettingsView (int pad, Beluga::PadData* primary, Beluga::PadData* secondary)
    : padIndex (pad), primaryPad (primary), secondaryPad (secondary)
{
}

BelugaKeyboardSettingsView::~BelugaKeyboardSettingsView() = default;

void BelugaKeyboardSettingsView::addColoursAndRemove()
{
    addLabel (primaryLabel, "PrimaryColour", "Primary Colour");
    makeColourButtons (primaryColourButtons, primaryGroup, primaryPad->colour, this);
    addLabel (secondaryLabel, "SecondaryColour", "Secondary Colour");
    makeColourButtons (secondaryColourButtons, secondaryGroup, secondaryPad->colour, this);
    setUpRemove (this);
}

void BelugaKeyboardSettingsView::resized()
{
    layOut (rows, { { &primaryLabel, &primaryColourButtons }, { &secondaryLabel, &secondaryColourButtons } });
}

void BelugaKeyboardSettingsView::buttonClicked (juce::Button* button)
{
    if (button == &removeButton)
    {
        removeFunction (padIndex, primaryPad);
        // The callback may have destroyed the view by now, so nothing below may run.
        return;
    }
    // A swatch that its group switches off sends a click too; without the toggle test its old
    // colour could be written to the record.
    if (auto* swatch = dynamic_cast<BelugaColourButton*> (button); swatch != nullptr && swatch->getToggleState())
    {
        auto* record = swatch->getRadioGroupId() == secondaryGroup ? secondaryPad : primaryPad;
        record->colour = Beluga::PadColors[(size_t) (swatch->getComponentID().getIntValue() % 256 % 18)];
        firePadChanged (padIndex, primaryPad);
    }
}
} // namespace Solvane
