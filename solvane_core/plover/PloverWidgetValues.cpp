/*
 * Converts list choices to bytes and fills or reads combo boxes, leaving all but the
 * "combo_numlist" kind to the compact settings page.
 */
#include "PloverWidgetValues.h"
#include "compact/CompactSettingsPage.h"

namespace Solvane
{
unsigned char PloverWidgetValues::convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                                   const juce::String& values)
{
    // The text "10" gives 10, a text that starts with no number gives 0, and the cast keeps only
    // the low 8 bits.
    if (kind == "combo_numlist")
        return (unsigned char) value.toString().getIntValue();

    return CompactSettingsPage::convertOutValue (value, kind, choices, values);
}

void PloverWidgetValues::setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& initial)
{
    combo->clear (juce::dontSendNotification);
    CompactSettingsPage::setComboChoices (combo, choices, initial);
}

juce::String PloverWidgetValues::selectedText (const juce::ComboBox& combo)
{
    const int index = combo.getSelectedItemIndex();
    return index >= 0 ? combo.getItemText (index) : juce::String();
}
} // namespace Solvane
