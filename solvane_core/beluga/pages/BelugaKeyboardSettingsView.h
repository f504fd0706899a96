#pragma once

#include "BelugaDeviceSideView.h"

namespace Solvane
{
/**
    The settings view of a keyboard, whose settings live in two pad records: its rows, the
    primary colour (kept in the first record) and secondary colour (kept in the second)
    swatches, and "Remove". Every edit is reported with the first record.
*/
class BelugaKeyboardSettingsView : public BelugaDeviceSideView, protected juce::Button::Listener
{
public:
    BelugaKeyboardSettingsView (int padIndex, Beluga::PadData* primaryPad, Beluga::PadData* secondaryPad);
    ~BelugaKeyboardSettingsView() override;

    void resized() override;

    juce::OwnedArray<BelugaColourButton> primaryColourButtons, secondaryColourButtons;
    int padIndex;
    Beluga::PadData* primaryPad;
    Beluga::PadData* secondaryPad;

protected:
    /** Adds both colour labels and swatch sets and "Remove", after the view's own rows. */
    void addColoursAndRemove();

    void buttonClicked (juce::Button* button) override;

    juce::Label primaryLabel, secondaryLabel;
    std::vector<Row> rows;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaKeyboardSettingsView)
};
} // namespace Solvane
