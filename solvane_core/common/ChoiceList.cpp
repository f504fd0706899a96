#include "ChoiceList.h"

namespace Solvane
{
namespace
{
    using Pointer = juce::String::CharPointerType;

    /** Calls visit (index, start, end) for each item until it returns false. The items end where
        CharacterFunctions::findEndOfToken (the search addTokens makes) ends them, at a comma outside
        double quotes; that search looks each character up in both lists, which costs more than the
        rest of a conversion, so it is written out here for the one comma and the one quote. */
    template <typename Visit>
    void forEachItem (juce::StringRef list, Visit&& visit)
    {
        if (list.isEmpty())
            return;

        auto start = list.text;

        for (int index = 0;; ++index)
        {
            auto end = start;
            bool quoted = false;

            while (! end.isEmpty())
            {
                const auto c = *end;

                if (c == ',' && ! quoted)
                    break;

                if (c == '"')
                    quoted = ! quoted;

                ++end;
            }

            if (! visit (index, start, end) || end.isEmpty())
                return;

            start = ++end;
        }
    }

    bool sameText (Pointer from, Pointer end, Pointer other)
    {
        while (from != end)
            if (other.isEmpty() || from.getAndAdvance() != other.getAndAdvance())
                return false;

        return other.isEmpty();
    }
} // namespace

juce::StringArray ChoiceList::split (juce::StringRef list)
{
    juce::StringArray items;
    items.addTokens (list, ",", "\"");
    return items;
}

int ChoiceList::indexOf (juce::StringRef list, juce::StringRef item)
{
    int found = -1;

    forEachItem (list, [&] (int index, Pointer start, Pointer end)
    {
        if (! sameText (start, end, item.text))
            return true;

        found = index;
        return false;
    });

    return found;
}

juce::String ChoiceList::at (juce::StringRef list, int index)
{
    juce::String result;

    forEachItem (list, [&] (int i, Pointer start, Pointer end)
    {
        if (i != index)
            return true;

        result = juce::String (start, end);
        return false;
    });

    return result;
}
} // namespace Solvane
