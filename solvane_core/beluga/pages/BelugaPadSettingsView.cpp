/*
 * Holds the shared behaviour of pad settings views that edit a single record in place. A derived
 * constructor adds its own controls and rows and then calls addColourAndRemove; later changes go
 * into the record first and are then reported with firePadChanged.
 */
#include "BelugaPadSettingsView.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
BelugaPadSettingsView::BelugaPadSettingsView (int pad, Beluga::PadData* record)
    : padIndex (pad), padData (record)
{
}

BelugaPadSettingsView::~BelugaPadSettingsView() = default;

void BelugaPadSettingsView::addColourAndRemove()
{
    addLabel (colourLabel, "Colour", "Colour");
    makeColourButtons (colourButtons, 808, padData->colour, this);
    setUpRemove (this);
}

void BelugaPadSettingsView::setUpSpinner (BelugaNumberSpinner& spinner, int field, std::function<void (int)> write)
{
    spinner.minimum = 0;
    spinner.maximum = 127;
    spinner.step = 1;
    // A stored 200 is shown as 127, while the record keeps 200 until the user changes the value.
    spinner.value = juce::jmin (field, 127);
    spinner.showValue (spinner.value);
    spinner.onValueChange = [this, write] (int v)
    {
        write (v);
        firePadChanged (padIndex, padData);
    };
    addAndMakeVisible (spinner);
}

void BelugaPadSettingsView::resized()
{
    layOut (rows, { { &colourLabel, &colourButtons } });
}

void BelugaPadSettingsView::buttonClicked (juce::Button* button)
{
    if (button == &removeButton)
    {
        removeFunction (padIndex, padData);
        return;
    }
    // Only the swatch that is now on counts; one being switched off must not write its colour.
    if (auto* swatch = dynamic_cast<BelugaColourButton*> (button); swatch != nullptr && swatch->getToggleState())
    {
        // An ID of 300 gives 44, then 8; the last step keeps a non-negative ID inside the 18
        // colours.
        padData->colour = Beluga::PadColors[(size_t) (swatch->getComponentID().getIntValue() % 256 % 18)];
        firePadChanged (padIndex, padData);
    }
}
} // namespace Solvane
