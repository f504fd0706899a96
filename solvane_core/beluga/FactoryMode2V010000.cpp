/*
 * Builds four one-octave strips, each a row of white keys with its black keys in the row above.
 */
#include "FactoryMode2V010000.h"

namespace Solvane
{
using namespace Beluga;

void FactoryMode2V010000::restoreData()
{
    const int white[] { 0, 2, 4, 5, 7, 9, 11 };
    // Columns 2 and 6 are left out, as there is no black key after E or B.
    const int blackColumns[] { 0, 1, 3, 4, 5 };
    const int black[] { 1, 3, 6, 8, 10 };

    for (int pair = 0; pair < 4; ++pair)
    {
        const int upper = pair * 2, lower = upper + 1, octave = 5 + pair;

        for (int c = 0; c < 7; ++c)
            setNotePad (lower * 8 + c, white[c], octave, 16);

        for (int k = 0; k < 5; ++k)
            setNotePad (upper * 8 + blackColumns[k], black[k], octave, 2);
    }

    setTopButtons (1, 1, 1, 1);
}
} // namespace Solvane
