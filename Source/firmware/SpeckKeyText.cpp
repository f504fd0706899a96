/*
 * Collects hexadecimal digits into key bytes and accepts a text as a key only when all 16 bytes
 * are filled.
 */
#include "SpeckKeyText.h"

namespace Solvane::Firmware
{
int SpeckKeyText::parseHexDigits (const char* text, uint8_t* out, size_t capacity) noexcept
{
    if (text == nullptr || out == nullptr)
        return 0;

    int digits = 0;
    for (; *text != 0 && (size_t) digits < capacity * 2; ++text)
    {
        const int value = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *text);
        if (value < 0)
            continue;

        auto& byte = out[digits / 2];
        // The high digit assigns the whole byte, clearing what the buffer held; an odd last digit
        // leaves its low nibble 0.
        if (digits % 2 == 0)
            byte = (uint8_t) (value << 4);
        else
            byte = (uint8_t) (byte | value);
        ++digits;
    }
    return digits;
}

std::optional<Speck64::Key> SpeckKeyText::parse (const juce::String& text)
{
    Speck64::Key key {};
    if (parseHexDigits (text.toRawUTF8(), key.data(), key.size()) < (int) key.size() * 2)
        return std::nullopt;
    return key;
}
} // namespace Solvane::Firmware
