#pragma once

#include "LightEnums.h"

namespace Solvane::Beluga
{
/** A grid offset: shift by (x, y), or with `abs` go to the fixed place (ax, ay). */
struct Offset
{
    int x = 0;
    int y = 0;
    bool abs = false;
    int ax = 5;
    int ay = 5;

    /** Where this offset sends a position on a grid: x and y get the column and row before wrapping,
        newPosition the result; the result tells whether it lies on the grid. */
    bool apply (int position, GridType grid, bool wrap, int& x, int& y, int& newPosition) const;
};
} // namespace Solvane::Beluga
