/*
 * Holds ComboItems to the answers of the juce::ComboBox it reads. Two tests fill a fresh box from
 * each entry of a shared table and take the expected values from the box's own getters, while the
 * lookup test spells out its indices by hand. The selection test crosses that table with a list of
 * ways to change the selection, so a new table entry is run by both of those tests.
 */
#include <ComboItems.h>

#include <gtest/gtest.h>

using namespace ferrocast::widgets;

namespace
{
    /** A box filled as the pages fill theirs, and with what a menu may hold besides items. */
    struct Box
    {
        const char* name;
        std::function<void (juce::ComboBox&)> fill;
    };

    const std::vector<Box> boxes {
        { "empty", [] (juce::ComboBox&) {} },
        { "an item list", [] (juce::ComboBox& b) { b.addItemList ({ "OFF", "ON", " Ch B", "Ch B " }, 1); } },
        { "separators and headings",
          [] (juce::ComboBox& b)
          {
              b.addSectionHeading ("Notes");
              b.addItem ("C-1", 1);
              b.addSeparator();
              b.addItem ("C#-1", 2);
              b.addSectionHeading ("More");
              // The ids run 1, 2, 7, so a position cannot be worked out as id minus one.
              b.addItem ("D-1", 7);
          } },
        { "a sub-menu",
          [] (juce::ComboBox& b)
          {
              b.addItem ("first", 1);
              juce::PopupMenu sub;
              // PopupMenu::addItem takes the id first, the reverse of ComboBox::addItem. Ids 2 and
              // 3 leave 1 and 4 to the outer items, which keeps ids unique across both levels.
              sub.addItem (2, "inner");
              sub.addItem (3, "inner two");
              b.getRootMenu()->addSubMenu ("sub", sub);
              b.addItem ("last", 4);
          } },
        { "the same text twice", [] (juce::ComboBox& b) { b.addItemList ({ "A", "B", "A" }, 10); } },
        { "128 notes",
          [] (juce::ComboBox& b)
          {
              // Ids start at 1 because a ComboBox keeps 0 for "nothing selected". With middle C in
              // octave 3, note 0 reads C-2 and note 60 reads C3.
              for (int i = 0; i < 128; ++i)
                  b.addItem (juce::MidiMessage::getMidiNoteName (i, true, true, 3), i + 1);
          } },
    };
} // namespace

// What is read in one walk is what the box's own calls, one walk per index, give.
TEST (ComboItems, ReadsTheItemsAsTheBoxNumbersThem)
{
    for (const auto& box : boxes)
    {
        SCOPED_TRACE (box.name);
        juce::ComboBox combo;
        box.fill (combo);

        juce::StringArray expected;
        for (int i = 0; i < combo.getNumItems(); ++i)
            expected.add (combo.getItemText (i));

        EXPECT_EQ (ComboItems::texts (combo), expected);

        for (int i = 0; i < expected.size(); ++i)
        {
            // The first match counts, not i: for A, B, A and i = 2 both sides must give 0.
            EXPECT_EQ (ComboItems::indexOf (combo, expected[i]), expected.indexOf (expected[i]));
            EXPECT_EQ (combo.getItemText (ComboItems::indexOf (combo, expected[i])), expected[i]);
        }

        EXPECT_EQ (ComboItems::indexOf (combo, "no such item"), -1);
    }
}

TEST (ComboItems, FindsTheFirstMatchExactlyOrWithBlanksIgnored)
{
    juce::ComboBox combo;
    combo.addItemList ({ "OFF", "ON", " Ch B", "Ch B ", "A", "B", "A" }, 1);

    // Matching is case-sensitive. When blanks are ignored, they are dropped at the ends of both
    // the item and the searched text, so "Ch B" finds " Ch B" at 2 before "Ch B " at 3. An empty
    // text finds nothing here, as no item is blank.
    const struct
    {
        const char* text;
        bool ignoringBlanks;
        int index;
    } cases[] {
        { "ON", false, 1 },     { "on", false, -1 },     { "Ch B", false, -1 }, { " Ch B", false, 2 },
        { "Ch B ", false, 3 },  { "Ch B", true, 2 },     { "  Ch B\t", true, 2 }, { "A", false, 4 },
        { "", false, -1 },      { "", true, -1 },        { " OFF ", false, -1 }, { " OFF ", true, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ComboItems::indexOf (combo, c.text, c.ignoringBlanks), c.index) << '"' << c.text << "\" " << c.ignoringBlanks;
}

// One walk answers as getSelectedItemIndex() does, whatever the box was last told.
TEST (ComboItems, FindsTheSelectedItemAsTheBoxDoes)
{
    // States run on every box, so some name an item that is not there: id 1 does not exist in the
    // box whose ids start at 10. The last state writes the id through the Value, without going
    // through setSelectedId().
    const std::vector<std::pair<const char*, std::function<void (juce::ComboBox&)>>> states {
        { "nothing selected", [] (juce::ComboBox&) {} },
        { "the first", [] (juce::ComboBox& b) { b.setSelectedId (1, juce::dontSendNotification); } },
        { "the last", [] (juce::ComboBox& b) { b.setSelectedItemIndex (b.getNumItems() - 1, juce::dontSendNotification); } },
        { "an item's text, typed", [] (juce::ComboBox& b) { b.setText (b.getItemText (1), juce::dontSendNotification); } },
        { "another text", [] (juce::ComboBox& b) { b.setText ("not an item", juce::dontSendNotification); } },
        { "selected, then another text",
          [] (juce::ComboBox& b)
          {
              b.setSelectedItemIndex (1, juce::dontSendNotification);
              b.setText ("not an item", juce::dontSendNotification);
          } },
        { "selected, then cleared",
          [] (juce::ComboBox& b)
          {
              b.setSelectedItemIndex (1, juce::dontSendNotification);
              b.setSelectedId (0, juce::dontSendNotification);
          } },
        { "an id no item has", [] (juce::ComboBox& b) { b.getSelectedIdAsValue() = 999; } },
    };

    for (const auto& box : boxes)
    {
        for (const auto& [name, state] : states)
        {
            SCOPED_TRACE (juce::String (box.name) + ", " + name);
            juce::ComboBox combo;
            box.fill (combo);
            state (combo);

            // Text alone cannot settle this: with A, B, A and the last item selected, the answer
            // is 2, while a search for "A" would give 0.
            EXPECT_EQ (ComboItems::selectedIndex (combo), combo.getSelectedItemIndex());
        }
    }
}
