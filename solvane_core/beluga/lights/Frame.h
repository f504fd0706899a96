#pragma once

#include "Color.h"
#include "Time.h"

#include <array>

namespace Solvane::Beluga
{
/** One picture of a Pattern: a colour for each of the 101 positions and how long it shows. */
struct Frame
{
    std::array<Color, 101> screen {};
    Time time;
};
} // namespace Solvane::Beluga
