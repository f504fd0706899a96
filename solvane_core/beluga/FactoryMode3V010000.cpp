/*
 * Fills each half with 32 consecutive notes, the left from 36 and the right from 68.
 */
#include "FactoryMode3V010000.h"

namespace Solvane
{
using namespace Beluga;

void FactoryMode3V010000::restoreData()
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
        {
            // Row 0, column 7 gives 32 + 28 + 3 = 63, so note 99.
            const int i = c < 4 ? 4 * (7 - r) + c : 32 + 4 * (7 - r) + (c - 4);
            setNotePad (r * 8 + c, 36 + i, 17);
        }

    setTopButtons (0, 0, 0, 0);
}
} // namespace Solvane
