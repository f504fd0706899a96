#include "Hsv.h"

#include <algorithm>

namespace Solvane::Beluga
{
Hsv Hsv::of (const Color& color)
{
    const double r = color.r / 63.0, g = color.g / 63.0, b = color.b / 63.0;
    const double max = std::max ({ r, g, b }), min = std::min ({ r, g, b });
    const double delta = max - min;

    Hsv result;
    result.v = max;
    result.s = max > 0.0 ? delta / max : 0.0;

    if (delta == 0.0)
        result.h = 0.0;
    else if (max == r)
        result.h = 60.0 * ((g - b) / delta + (g < b ? 6.0 : 0.0));
    else if (max == g)
        result.h = 60.0 * ((b - r) / delta + 2.0);
    else
        result.h = 60.0 * ((r - g) / delta + 4.0);

    return result;
}
} // namespace Solvane::Beluga
