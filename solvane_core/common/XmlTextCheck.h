#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    A look at XML text, in time linear in its size, before JUCE's reader sees it. That reader reads
    past the end of text that is not UTF-8, loops for ever on text that follows a processing
    instruction inside an element, expands the entities a document type declares without a bound,
    and descends one call per nesting level, rescanning the rest of the text where tags are left
    open. The files we read carry none of that: at most one declaration, at the start, comments,
    character data and elements a few levels deep.
*/
struct XmlTextCheck
{
    /** The deepest nesting accepted; the files we write nest a handful of levels. */
    static constexpr int maxDepth = 64;

    /** Ok for text the reader handles in bounded time; otherwise why not, as a clause in the person's
        words ("it holds ..."), to follow the caller's "... is not a ... file: ". A UTF-8 byte order
        mark at the start is allowed. */
    static juce::Result check (const void* data, size_t size);
};
} // namespace Solvane
