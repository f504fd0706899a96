/*
 * Parses a serialised JUCE value tree through one cursor, pos, that only moves forward over a
 * buffer the caller owns. read() starts readTree(), which takes a type name, then the properties
 * through readVar(), then the child trees by recursion; readVar() passes arrays to readArray(),
 * which calls readVar() again for the elements. A helper that fails returns false and its callers
 * return at once, so a half-built tree never leaves read().
 */
#include "ValueTreeStreamReader.h"

namespace
{
// The type markers of juce::var's binary form.
enum VarMarker : juce::uint8
{
    markerInt = 1,
    markerBoolTrue = 2,
    markerBoolFalse = 3,
    markerDouble = 4,
    markerString = 5,
    markerInt64 = 6,
    markerArray = 7,
    markerBinary = 8,
    markerUndefined = 9
};
} // namespace

juce::ValueTree ValueTreeStreamReader::read (const void* data, size_t numBytes, Outcome& outcome)
{
    outcome = Outcome::ok;

    if (data == nullptr || numBytes == 0)
    {
        outcome = Outcome::empty;
        return {};
    }

    ValueTreeStreamReader reader (static_cast<const juce::uint8*> (data), numBytes);
    juce::ValueTree tree;

    // The stream is the tree and nothing after it.
    if (! reader.readTree (tree, 0) || (reader.pos != reader.size && ! reader.fail (Outcome::corrupt)))
    {
        // fail() returns false, so the condition above records corrupt for leftover bytes and
        // still enters this branch. When readTree() itself failed, the short circuit leaves its
        // outcome alone.
        outcome = reader.outcome;
        return {};
    }

    return tree;
}

bool ValueTreeStreamReader::fail (Outcome why)
{
    // The first cause wins; the constant false lets callers write "return fail (...)".
    if (outcome == Outcome::ok)
        outcome = why;
    return false;
}

bool ValueTreeStreamReader::readBytes (void* dest, size_t count)
{
    // pos never passes size, so this subtraction cannot wrap, while pos + count could for a huge
    // count.
    if (count > size - pos)
        return fail (Outcome::truncated);

    std::memcpy (dest, bytes + pos, count);
    pos += count;
    return true;
}

bool ValueTreeStreamReader::readCompressedInt (int& value)
{
    juce::uint8 sizeByte = 0;
    if (! readBytes (&sizeByte, 1))
        return false;

    // The low seven bits say how many magnitude bytes follow and the top bit is the sign: 02 2C 01
    // gives 300, 82 2C 01 gives -300, and a lone 00 gives 0.
    const int numBytes = sizeByte & 0x7f;
    if (numBytes > 4)
        return fail (Outcome::corrupt);

    // Zeroed because all four bytes are decoded below even when fewer were read.
    juce::uint8 raw[4] = {};
    if (! readBytes (raw, (size_t) numBytes))
        return false;

    const auto magnitude = juce::ByteOrder::littleEndianInt (raw);
    // Keeps the cast and the negation below within int.
    if (magnitude > (juce::uint32) std::numeric_limits<int>::max())
        return fail (Outcome::corrupt);

    value = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
    return true;
}

bool ValueTreeStreamReader::readTerminatedString (juce::String& result)
{
    const auto* start = bytes + pos;
    // The search stops at the end of the buffer, so text without a terminator is reported as
    // truncated and never read past the data.
    const auto* terminator = static_cast<const juce::uint8*> (std::memchr (start, 0, size - pos));
    if (terminator == nullptr)
        return fail (Outcome::truncated);

    const auto length = (int) (terminator - start);
    const auto* text = reinterpret_cast<const char*> (start);
    if (! juce::CharPointer_UTF8::isValidString (text, length))
        return fail (Outcome::corrupt);

    result = juce::String::fromUTF8 (text, length);
    // Steps over the terminator as well.
    pos += (size_t) length + 1;
    return true;
}

bool ValueTreeStreamReader::readTree (juce::ValueTree& result, int depth)
{
    // The root is at depth 0, so a tree at depth 64 is still read and one at 65 is refused. This
    // bounds the recursion on the stack.
    if (depth > maxDepth)
        return fail (Outcome::corrupt);

    juce::String type;
    if (! readTerminatedString (type))
        return false;

    // A juce::Identifier must not be made from an empty string.
    if (type.isEmpty())
        return fail (Outcome::corrupt);

    juce::ValueTree tree { juce::Identifier (type) };

    int numProperties = 0;
    if (! readCompressedInt (numProperties))
        return false;

    if (numProperties < 0)
        return fail (Outcome::corrupt);

    // Every property and child takes at least one byte, so these loops end with the data.
    for (int i = 0; i < numProperties; ++i)
    {
        juce::String name;
        if (! readTerminatedString (name))
            return false;

        // setProperty() would silently replace an earlier value of the same name, so a duplicate
        // is refused instead.
        if (name.isEmpty() || tree.hasProperty (name))
            return fail (Outcome::corrupt);

        juce::var value;
        // Values take their tree's depth, so arrays and child trees draw on the same nesting
        // limit.
        if (! readVar (value, depth))
            return false;

        tree.setProperty (name, value, nullptr);
    }

    int numChildren = 0;
    if (! readCompressedInt (numChildren))
        return false;

    if (numChildren < 0)
        return fail (Outcome::corrupt);

    for (int i = 0; i < numChildren; ++i)
    {
        juce::ValueTree child;
        if (! readTree (child, depth + 1))
            return false;

        tree.appendChild (child, nullptr);
    }

    result = tree;
    return true;
}

bool ValueTreeStreamReader::readVar (juce::var& result, int depth)
{
    // This size counts the marker byte too. The int 7 is stored as 01 05, then marker 01, then 07
    // 00 00 00: numBytes is 5 and payload is 4.
    int numBytes = 0;
    if (! readCompressedInt (numBytes))
        return false;

    if (numBytes < 0)
        return fail (Outcome::corrupt);

    // A void value has no marker at all.
    if (numBytes == 0)
    {
        result = juce::var();
        return true;
    }

    // Must come before the marker is taken: readValue() gets a bare pointer and relies on the
    // whole payload lying inside the buffer.
    if ((size_t) numBytes > size - pos)
        return fail (Outcome::truncated);

    const auto marker = bytes[pos++];
    const auto payload = (size_t) numBytes - 1;

    if (marker == markerArray)
        return readArray (result, payload, depth); // pos then stands after the array

    // The bytes are known to be there, so a refusal means a wrong payload size, bad text or an
    // unknown marker, not truncation.
    if (! readValue (result, marker, bytes + pos, payload))
        return fail (Outcome::corrupt);

    pos += payload;
    return true;
}

bool ValueTreeStreamReader::readValue (juce::var& result, juce::uint8 marker, const juce::uint8* data, size_t payload)
{
    switch (marker)
    {
        case markerInt:
            if (payload != 4)
                return false;
            result = (int) juce::ByteOrder::littleEndianInt (data);
            return true;

        case markerInt64:
            if (payload != 8)
                return false;
            result = (juce::int64) juce::ByteOrder::littleEndianInt64 (data);
            return true;

        case markerDouble:
        {
            if (payload != 8)
                return false;
            const auto bits = juce::ByteOrder::littleEndianInt64 (data);
            double d;
            // Copies the bit pattern; a cast would convert the integer's numeric value.
            std::memcpy (&d, &bits, sizeof (d));
            result = d;
            return true;
        }

        case markerBoolTrue:
        case markerBoolFalse:
            // The marker alone carries the value.
            if (payload != 0)
                return false;
            result = marker == markerBoolTrue;
            return true;

        case markerUndefined:
            if (payload != 0)
                return false;
            result = juce::var::undefined();
            return true;

        case markerString:
            return readString (result, data, payload);

        case markerBinary:
            // MemoryBlock copies the bytes, so the value does not depend on the caller's buffer.
            result = juce::MemoryBlock (data, payload);
            return true;

        default:
            return false;
    }
}

bool ValueTreeStreamReader::readString (juce::var& result, const juce::uint8* data, size_t payload)
{
    // The text and its terminator, with no terminator inside.
    if (payload == 0 || data[payload - 1] != 0 || std::memchr (data, 0, payload - 1) != nullptr)
        return false;

    const auto* text = reinterpret_cast<const char*> (data);
    if (! juce::CharPointer_UTF8::isValidString (text, (int) payload - 1))
        return false;

    // Drops the terminator: payload 61 62 00 has size 3 and gives the two-character text "ab". A
    // payload of a single 00 gives an empty string.
    result = juce::String::fromUTF8 (text, (int) payload - 1);
    return true;
}

bool ValueTreeStreamReader::readArray (juce::var& result, size_t payload, int depth)
{
    // Stricter than the test in readTree() because the elements are one level deeper: an array at
    // depth 63 is read, one at 64 is refused.
    if (depth >= maxDepth)
        return fail (Outcome::corrupt);

    // Taken before the count is read, as the count's own bytes belong to the payload.
    const auto end = pos + payload;
    int count = 0;
    if (! readCompressedInt (count))
        return false;

    if (count < 0)
        return fail (Outcome::corrupt);

    juce::Array<juce::var> elements;
    // A huge count reserves nothing up front, and each element consumes at least its size byte, so
    // the loop fails when the data runs out.
    for (int i = 0; i < count; ++i)
    {
        juce::var element;
        if (! readVar (element, depth + 1))
            return false;

        // An element can fit the buffer and still run past its array, into bytes that belong to
        // whatever follows.
        if (pos > end)
            return fail (Outcome::corrupt);

        elements.add (element);
    }

    // Bytes left over after the last element are refused too.
    if (pos != end)
        return fail (Outcome::corrupt);

    result = elements;
    return true;
}
