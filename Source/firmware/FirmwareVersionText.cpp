/*
 * Splits a version text at its dots, reads each field as a bounded number and packs the fields
 * into one int from bit 16 downwards.
 */
#include "FirmwareVersionText.h"

namespace Solvane::Firmware
{
namespace
{
    // A leading number as atoi reads it, without its overflow; no number reads as 0.
    std::optional<int> fieldValue (const juce::String& field)
    {
        auto text = field.trimStart();
        bool negative = false;
        if (text.startsWithChar ('+') || text.startsWithChar ('-'))
        {
            negative = text.startsWithChar ('-');
            text = text.substring (1);
        }

        int value = 0;
        for (auto c : text)
        {
            if (! juce::CharacterFunctions::isDigit (c))
                break;
            value = value * 10 + (int) (c - '0');
            // Tested after each digit, so a long run of digits is refused before value can
            // overflow.
            if (value > 255)
                return std::nullopt;
        }

        // "-0" still reads as 0.
        if (negative && value != 0)
            return std::nullopt;
        return value;
    }
} // namespace

std::optional<int> FirmwareVersionText::parse (const juce::String& text)
{
    juce::StringArray fields;
    fields.addTokens (text, ".", "\"");

    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;

    int version = 0;
    for (int i = 0; i < fields.size(); ++i)
    {
        const auto value = fieldValue (fields[i]);
        if (! value.has_value())
            return std::nullopt;
        // "1.2.3" gives 0x010203; with two fields the low byte stays 0, so "1.2" equals "1.2.0".
        version |= *value << (16 - 8 * i);
    }
    return version;
}
} // namespace Solvane::Firmware
