/*
 * Checks how a comma-separated list is split, read by index and searched. One test compares the
 * results with JUCE's own tokenizer over sample lists; the other writes the expected items out, so
 * the rules can be read without knowing JUCE.
 */
#include "common/ChoiceList.h"

#include <gtest/gtest.h>

using Solvane::ChoiceList;

namespace
{
    // Lists as the tables write them, and what a list may hold that they do not (yet).
    const char* const lists[] { "",
                                "OFF,ON",
                                "Ch A, Ch B,Ch C ",
                                "a,,b,",
                                ",",
                                "\"1,2\",3,\"4",
                                "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,65",
                                "C-1,C#-1,D\xc3\xa9,\"quoted\" word,x" };
} // namespace

// The items are the ones juce::StringArray::addTokens (list, ",", "\"") makes, which the lists were split by.
TEST (ChoiceList, ItemsAreTheTokensAddTokensMakes)
{
    for (const auto* text : lists)
    {
        // One list holds a non-ASCII letter as UTF-8 bytes, so the text is decoded explicitly.
        const auto list = juce::String::fromUTF8 (text);
        SCOPED_TRACE (list);

        juce::StringArray expected;
        expected.addTokens (list, ",", "\"");
        EXPECT_EQ (ChoiceList::split (list), expected);

        // Runs one past both ends. juce::StringArray gives an empty string for an index out of
        // range, and at() must match that.
        for (int i = -1; i <= expected.size(); ++i)
            EXPECT_EQ (ChoiceList::at (list, i), expected[i]) << i;

        // Repeated items must give the first index: both blanks in "a,,b," are found at 1.
        for (const auto& item : expected)
            EXPECT_EQ (ChoiceList::indexOf (list, item), expected.indexOf (item)) << item;

        // Near misses: other case, spaces added or left out, and part of a quoted item.
        for (const auto* other : { "on", "Ch B", " Ch B ", "zzz", "1", "\"1", "C" })
            EXPECT_EQ (ChoiceList::indexOf (list, other), expected.indexOf (other)) << other;
    }
}

TEST (ChoiceList, SplitsAtCommasOutsideQuotesKeepingBlanksAndQuotes)
{
    const struct
    {
        const char* list;
        juce::StringArray items;
    } cases[] {
        { "", {} },
        { "OFF,ON", { "OFF", "ON" } },
        { "Ch A, Ch B", { "Ch A", " Ch B" } },
        { "a,", { "a", "" } },
        { "\"1,2\",3", { "\"1,2\"", "3" } },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ChoiceList::split (c.list), c.items) << c.list;

        for (int i = 0; i < c.items.size(); ++i)
        {
            EXPECT_EQ (ChoiceList::at (c.list, i), c.items[i]) << c.list;
            EXPECT_EQ (ChoiceList::indexOf (c.list, c.items[i]), c.items.indexOf (c.items[i])) << c.list;
        }

        EXPECT_EQ (ChoiceList::at (c.list, c.items.size()), juce::String()) << c.list;
        EXPECT_EQ (ChoiceList::at (c.list, -1), juce::String()) << c.list;
    }

    // The blank after a comma belongs to the item, so the search text needs it too.
    EXPECT_EQ (ChoiceList::indexOf ("Ch A, Ch B", "Ch B"), -1);
    EXPECT_EQ (ChoiceList::indexOf ("Ch A, Ch B", " Ch B"), 1);
    EXPECT_EQ (ChoiceList::indexOf ("", ""), -1);
    EXPECT_EQ (ChoiceList::indexOf ("a,,b", ""), 1);
}
