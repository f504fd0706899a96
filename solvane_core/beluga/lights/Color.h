#pragma once

#include <cstdint>

namespace Solvane::Beluga
{
/** A light colour of three 6-bit channels; all zero means off (a key release). */
struct Color
{
    std::uint8_t r = 0, g = 0, b = 0;

    Color() = default;
    Color (int red, int green, int blue) : r ((std::uint8_t) red), g ((std::uint8_t) green), b ((std::uint8_t) blue) {}

    bool isOff() const { return r == 0 && g == 0 && b == 0; }
    bool isOn() const { return ! isOff(); }

    /** r << 16 | g << 8 | b, the form files and colour widgets use. */
    int pack() const { return (r << 16) | (g << 8) | b; }

    /** Masks each channel to its low 6 bits: 0x7F7F7F reads as (63, 63, 63). */
    static Color unpack (int value);

    /** Screens (or multiplies) another colour into this one, channel by channel, truncating. */
    void mix (const Color& other, bool multiply);

    bool operator== (const Color& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!= (const Color& o) const { return ! (*this == o); }
};
} // namespace Solvane::Beluga
