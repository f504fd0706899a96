#include "XmlState.h"
#include "common/XmlTextCheck.h"

namespace Solvane::Host::XmlState
{
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    // The framework's binary form: "VC2!", the text's length with its terminator, the text.
    constexpr juce::uint32 magic = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const auto available = juce::jmin (sizeInBytes - 8, length);
    const auto* text = static_cast<const char*> (data) + 8;

    // The parser decodes a broken UTF-8 sequence by reading on past the end of the text, and some text
    // keeps it busy for ever.
    if (XmlTextCheck::check (text, (size_t) available).failed())
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text, available));
}
} // namespace Solvane::Host::XmlState
