#pragma once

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
};
} // namespace Solvane::Beluga
