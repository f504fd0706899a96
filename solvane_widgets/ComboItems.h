#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/** A combo box's items read in one walk through its menu. The box's own lookups by index
    (getItemText, getItemId, even getNumItems) each walk the menu from the top again, so a loop
    over them costs the square of the list: a page that looks up a value in a list of 128 notes
    spends its time there. The items are counted as the box counts them (every item with an id,
    sub-menus included), so an index found here is one the box's own calls take. */
class ComboItems
{
public:
    /** The texts of the items, in the box's order. */
    static juce::StringArray texts (const juce::ComboBox& box);

    /** The index of the first item whose text is `text`, or -1. With `ignoringBlanks`, blanks at
        either end of the item's text and of `text` do not count. */
    static int indexOf (const juce::ComboBox& box, const juce::String& text, bool ignoringBlanks = false);

    /** What the box's getSelectedItemIndex() answers (the item of the selected id, unless the box
        shows another text; else -1), found in one walk instead of two. The selected item's text is
        then the box's getText(). */
    static int selectedIndex (juce::ComboBox& box);
};

} // namespace ferrocast::widgets
