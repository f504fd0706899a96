/*
 * Unpacks and blends colours whose channels run from 0 to 63.
 */
#include "Color.h"

namespace Solvane::Beluga
{
Color Color::unpack (int value)
{
    return { (value >> 16) & 63, (value >> 8) & 63, value & 63 };
}

void Color::mix (const Color& other, bool multiply)
{
    auto channel = [multiply] (std::uint8_t c, std::uint8_t o)
    {
        const double cd = c, od = o;
        // For 32 and 32, multiplying gives 16.25, stored as 16, and screening gives 63 - 961 / 63
        // = 47.7, stored as 47.
        const double result = multiply ? cd * od / 63.0 : 63.0 - (63.0 - cd) * (63.0 - od) / 63.0;
        return (std::uint8_t) (int) result;
    };

    r = channel (r, other.r);
    g = channel (g, other.g);
    b = channel (b, other.b);
}
} // namespace Solvane::Beluga
