#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    What the Plover's pages and dialog share for their lists: a choice text to the byte on the
    wire through a parallel value list (the compact pages' "combo_stringlist" and "slider" kinds;
    "combo_numlist" reads the text as the number itself), filling combo boxes, and the choice shown.
*/
class PloverWidgetValues
{
public:
    static unsigned char convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                          const juce::String& values);

    /** Empties the combo box without telling its listeners, adds the choices with ids from 1 and selects
        the initial text when it is one of them (exact match), again without notification. */
    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& initial);

    /** The selected item's text, empty when nothing is selected. */
    static juce::String selectedText (const juce::ComboBox& combo);
};
} // namespace Solvane
