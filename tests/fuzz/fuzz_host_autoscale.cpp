// Reads arbitrary text as the auto-scale setting and an identifier: reading never fails, and what
// is written for an identifier is what is read back for it.
#include "format/AutoScale.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace Solvane::Host;

    // Settings are read as text: what JUCE would not take for UTF-8 never reaches the reader.
    if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), (int) size))
        return 0;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    // Nor does text whose bytes change when read character by character (overlong forms).
    if (juce::String (text.toUTF32()).toStdString() != text.toStdString())
        return 0;

    const auto settings = text.upToFirstOccurrenceOf ("\x1f", false, false);
    const auto identifier = text.fromFirstOccurrenceOf ("\x1f", false, false);

    readAutoScaleEntry (settings, identifier);

    // An identifier is one line of text; entries are kept one per line.
    if (identifier.trim().isEmpty() || identifier.containsAnyOf ("\r\n"))
        return 0;

    for (auto value : { AutoScale::scaled, AutoScale::unscaled, AutoScale::useDefault })
        if (readAutoScaleEntry (writeAutoScaleEntry (settings, identifier, value), identifier) != value)
            std::abort();

    return 0;
}
