#pragma once

#include "BelugaDeviceSideView.h"
#include "BelugaNumberSpinner.h"

namespace Solvane
{
/**
    The settings view of a function held in one pad record with one colour: its rows, the
    colour swatches under "Colour" and "Remove". A swatch or "Remove" edits the record and
    reports it; the view's own controls report theirs through firePadChanged.
*/
class BelugaPadSettingsView : public BelugaDeviceSideView, protected juce::Button::Listener
{
public:
    BelugaPadSettingsView (int padIndex, Beluga::PadData* padData);
    ~BelugaPadSettingsView() override;

    void resized() override;

    juce::OwnedArray<BelugaColourButton> colourButtons;
    int padIndex;
    Beluga::PadData* padData;

protected:
    /** Adds the colour label and swatches and "Remove", after the view's own rows. */
    void addColourAndRemove();

    /** A 0 to 127 spinner showing the field; a change is written and reported. */
    void setUpSpinner (BelugaNumberSpinner& spinner, int field, std::function<void (int)> write);

    void buttonClicked (juce::Button* button) override;

    juce::Label colourLabel;
    std::vector<Row> rows;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaPadSettingsView)
};
} // namespace Solvane
