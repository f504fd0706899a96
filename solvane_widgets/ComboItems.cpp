/*
 * Walks a combo box's menu once per query, sub-menus included, and counts only items with an id.
 * The text list and the text search share one visitor loop; the selected index has its own, as it
 * compares ids.
 */
#include "ComboItems.h"

namespace ferrocast::widgets
{

namespace
{
    // visit gets the running index and the text, and returns false to end the walk.
    template <typename Visit>
    void forEachItem (const juce::ComboBox& box, Visit&& visit)
    {
        int index = 0;

        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
        {
            const auto& item = items.getItem();

            // Separators and section headers have no id, and the box does not count them.
            if (item.itemID != 0 && ! visit (index++, item.text))
                return;
        }
    }
} // namespace

juce::StringArray ComboItems::texts (const juce::ComboBox& box)
{
    juce::StringArray result;
    forEachItem (box, [&result] (int, const juce::String& text)
    {
        result.add (text);
        return true;
    });
    return result;
}

int ComboItems::indexOf (const juce::ComboBox& box, const juce::String& text, bool ignoringBlanks)
{
    const auto wanted = ignoringBlanks ? text.trim() : text;
    int found = -1;

    forEachItem (box, [&] (int index, const juce::String& itemText)
    {
        if ((ignoringBlanks ? itemText.trim() : itemText) != wanted)
            return true;

        found = index;
        return false;
    });

    return found;
}

int ComboItems::selectedIndex (juce::ComboBox& box)
{
    // The raw id, read without the menu search that getSelectedId() makes; 0 means nothing is
    // selected.
    const int id = box.getSelectedIdAsValue().getValue();
    if (id == 0)
        return -1;

    int found = -1;

    for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
    {
        const auto& item = items.getItem();
        if (item.itemID == 0)
            continue;

        ++found;
        // With ids 5, 0 and 9 and 9 selected, found is 1. Other text in the box gives -1.
        if (item.itemID == id)
            return item.text == box.getText() ? found : -1;
    }

    return -1;
}

} // namespace ferrocast::widgets
