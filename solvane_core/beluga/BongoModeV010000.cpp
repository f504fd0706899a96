/*
 * Fills in the bongo layout from a table of blocks, each two columns wide and one or two rows
 * high.
 */
#include "BongoModeV010000.h"

namespace Solvane
{
using namespace Beluga;

void BongoModeV010000::restoreData()
{
    struct Block
    {
        int firstRow, lastRow, firstColumn, semitone, octave, colourIndex;
    };

    // { 1, 2, 0, 8, 3, 8 } covers pads 8, 9, 16 and 17 with note 12 x 3 + 8 = 44. Pads outside the
    // blocks are not written.
    const Block blocks[] {
        { 0, 0, 0, 2, 4, 3 },  { 0, 0, 2, 3, 4, 4 },  { 1, 2, 0, 8, 3, 8 },  { 1, 2, 2, 9, 3, 7 },
        { 3, 3, 0, 10, 3, 5 }, { 3, 3, 2, 11, 3, 6 }, { 4, 4, 4, 6, 3, 11 }, { 4, 4, 6, 7, 3, 14 },
        { 5, 6, 4, 0, 3, 1 },  { 5, 6, 6, 1, 3, 15 }, { 7, 7, 4, 2, 3, 0 },  { 7, 7, 6, 3, 3, 12 },
    };

    for (const auto& b : blocks)
        for (int r = b.firstRow; r <= b.lastRow; ++r)
            for (int c = b.firstColumn; c < b.firstColumn + 2; ++c)
                setNotePad (r * 8 + c, b.semitone, b.octave, b.colourIndex);

    setTopButtons (1, 1, 1, 1);
}
} // namespace Solvane
