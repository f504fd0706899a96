#pragma once

#include "Color.h"

namespace Solvane::Beluga
{
/** A 6-bit colour in HSV: hue in degrees 0..360, saturation and value 0..1. */
struct Hsv
{
    double h = 0.0, s = 0.0, v = 0.0;

    static Hsv of (const Color& color);
};
} // namespace Solvane::Beluga
