#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    A list of choices as the parameter tables write them, "OFF,ON" or "Ch A, Ch B": split at every
    comma outside double quotes, blanks and quotes kept ("Ch A" and " Ch B"), exactly as
    juce::StringArray::addTokens (list, ",", "\"") splits it; an empty list has no item.

    indexOf and at read the list where it lies, a table's text included, without copying it: a
    page turns every value it shows or sends through two such lists, and splitting them into
    arrays for each value cost more than all the rest of the conversion.
*/
struct ChoiceList
{
    /** Every item, in order. */
    static juce::StringArray split (juce::StringRef list);

    /** The index of the first item that is exactly `item` (blanks and case count), or -1. */
    static int indexOf (juce::StringRef list, juce::StringRef item);

    /** The item at `index`, or an empty text when there is none. */
    static juce::String at (juce::StringRef list, int index);
};
} // namespace Solvane
