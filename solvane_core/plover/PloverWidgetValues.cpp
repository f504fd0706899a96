#include "PloverWidgetValues.h"
#include "compact/CompactSettingsPage.h"

namespace Solvane
{
juce::var PloverWidgetValues::convertInValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                              const juce::String& values)
{
    if (kind == "combo_numlist")
        return (int) value;

    return CompactSettingsPage::convertInValue (value, kind, choices, values);
}

unsigned char PloverWidgetValues::convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                                   const juce::String& values)
{
    if (kind == "combo_numlist")
        return (unsigned char) value.toString().getIntValue();

    return CompactSettingsPage::convertOutValue (value, kind, choices, values);
}

void PloverWidgetValues::setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& initial)
{
    combo->clear (juce::dontSendNotification);
    CompactSettingsPage::setComboChoices (combo, choices, initial);
}

void PloverWidgetValues::setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                            juce::NotificationType notification)
{
    if (kind == "combo_numlist")
    {
        const int id = (int) value;
        if (combo->indexOfItemId (id) >= 0)
            combo->setSelectedId (id, notification);
        return;
    }

    if (kind != "combo_stringlist")
        return;

    const auto wanted = value.toString();
    for (int i = 0; i < combo->getNumItems(); ++i)
    {
        if (combo->getItemText (i) == wanted)
        {
            combo->setSelectedItemIndex (i, notification);
            return;
        }
    }
}

void PloverWidgetValues::rebuildChoices (juce::ComboBox* combo, const juce::String& choices, const juce::StringArray& wanted,
                                         const juce::String& fallback)
{
    const auto items = tokens (choices);
    juce::String shown = fallback;

    for (const auto& w : wanted)
    {
        if (w.isNotEmpty() && items.contains (w))
        {
            shown = w;
            break;
        }
    }

    setComboChoices (combo, choices, shown);
}

juce::String PloverWidgetValues::selectedText (const juce::ComboBox& combo)
{
    const int index = combo.getSelectedItemIndex();
    return index >= 0 ? combo.getItemText (index) : juce::String();
}

juce::StringArray PloverWidgetValues::tokens (const juce::String& list)
{
    juce::StringArray result;
    result.addTokens (list, ",", "\"");
    return result;
}
} // namespace Solvane
