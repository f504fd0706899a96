#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    The value conversions the Plover's pages share: a widget's text or number to the byte on
    the wire and back, through a choice list and a parallel value list, and filling combo boxes.
    The "combo_stringlist" and "slider" kinds are the compact pages' own; "combo_numlist"
    counts item ids from the value itself.
*/
class PloverWidgetValues
{
public:
    static juce::var convertInValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                     const juce::String& values);
    static unsigned char convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                          const juce::String& values);

    /** Empties the combo box without telling its listeners, adds the choices with ids from 1 and selects
        the initial text when it is one of them (exact match), again without notification. */
    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& initial);

    /** Selects the first item showing the value's text; leaves the combo box as it is when none does. */
    static void setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                   juce::NotificationType notification);

    /** Exchanges the choices for a list that depends on another setting. The item to show is the
        first of the wanted texts that the new list holds, else the fallback; nothing is sent, so
        a rebuilt list never writes a value the controller did not report. */
    static void rebuildChoices (juce::ComboBox* combo, const juce::String& choices, const juce::StringArray& wanted,
                                const juce::String& fallback);

    /** The selected item's text, empty when nothing is selected. */
    static juce::String selectedText (const juce::ComboBox& combo);

    /** Splits a choice or value list at commas, a double quote protecting a comma. */
    static juce::StringArray tokens (const juce::String& list);
};
} // namespace Solvane
