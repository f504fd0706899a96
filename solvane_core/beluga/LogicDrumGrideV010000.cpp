/*
 * Spreads 64 consecutive notes over the grid, 36 to 67 in the lower half and 68 to 99 in the
 * upper.
 */
#include "LogicDrumGrideV010000.h"

namespace Solvane
{
using namespace Beluga;

LogicDrumGrideV010000::LogicDrumGrideV010000()
{
    restoreData();
}

void LogicDrumGrideV010000::restoreData()
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
        {
            const bool top = r < 4, left = c < 4;
            // Row 4, column 0 gives 36 + 28 + 3 = 67.
            const int note = top ? 68 + 4 * (7 - c) + (3 - r) : 36 + 4 * (7 - c) + (7 - r);
            setNotePad (r * 8 + c, note, top ? (left ? 9 : 5) : (left ? 1 : 11));
        }

    setTopButtons (0, 0, 1, 1);
}
} // namespace Solvane
