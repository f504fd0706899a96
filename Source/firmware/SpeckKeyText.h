#pragma once

#include "Speck64.h"

#include <juce_core/juce_core.h>
#include <optional>

namespace Solvane::Firmware
{
/**
    The cipher key as text: two hexadecimal digits per byte, high nibble first; anything that
    is not a digit (spaces, as a rule) is skipped and case does not matter.
*/
struct SpeckKeyText
{
    /** The key shipped with the tool; the settings may replace it. */
    static constexpr const char* defaultKey = "4E 7A 2D C5 93 6F 5B D8 37 A2 5C E1 48 F4 9B 66";

    /** Parses into at most capacity bytes and returns the number of digits taken; digits
        beyond capacity * 2 are left alone, so the buffer is never overrun. */
    static int parseHexDigits (const char* text, uint8_t* out, size_t capacity) noexcept;

    /** The key of the first 32 digits; fewer than 32 give no key, since the bytes they
        leave out would be guessed. */
    static std::optional<Speck64::Key> parse (const juce::String& text);
};
} // namespace Solvane::Firmware
