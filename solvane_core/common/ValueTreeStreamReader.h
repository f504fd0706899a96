#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Reads a juce::ValueTree from the framework's binary stream format without trusting
    the data: counts and sizes are checked against the bytes that are really there,
    nesting is limited, text must be UTF-8, and the tree must fill the data exactly.
    JUCE's own reader allocates whatever a count says and recurses without a limit,
    so a damaged or hostile file could exhaust memory or the stack.
*/
class ValueTreeStreamReader
{
public:
    enum class Outcome
    {
        ok,
        empty,     // no bytes at all
        truncated, // the data ends inside the tree
        corrupt    // something that the writer never produces
    };

    /** Children and array elements nested deeper than this are refused. */
    static constexpr int maxDepth = 64;

    /** Returns the tree, or an invalid tree with the outcome set to why. */
    static juce::ValueTree read (const void* data, size_t numBytes, Outcome& outcome);

private:
    ValueTreeStreamReader (const juce::uint8* data, size_t numBytes) : bytes (data), size (numBytes) {}

    bool readTree (juce::ValueTree& result, int depth);
    bool readVar (juce::var& result, int depth);
    /** A value of a marker other than an array's, from its payload; false when the payload does not fit it. */
    static bool readValue (juce::var& result, juce::uint8 marker, const juce::uint8* data, size_t payload);
    static bool readString (juce::var& result, const juce::uint8* data, size_t payload);
    bool readArray (juce::var& result, size_t payload, int depth);
    bool readCompressedInt (int& value);
    bool readTerminatedString (juce::String& result);
    bool readBytes (void* dest, size_t count);
    bool fail (Outcome why);

    const juce::uint8* bytes;
    size_t size;
    size_t pos = 0;
    Outcome outcome = Outcome::ok;
};
