/*
 * Turns each pair of columns into one octave rising from the bottom row, with white keys on the
 * right and black keys on the left.
 */
#include "LogicKeysV010000.h"

namespace Solvane
{
using namespace Beluga;

void LogicKeysV010000::restoreData()
{
    const int white[] { 0, 2, 4, 5, 7, 9, 11 }; // rows 7 up to 1
    const int blackRows[] { 6, 5, 3, 2, 1 };
    const int black[] { 1, 3, 6, 8, 10 };
    const int clearedRows[] { 0, 4, 7 };

    for (int pair = 0; pair < 4; ++pair)
    {
        const int left = pair * 2, right = left + 1, octave = 6 - pair;

        for (int k = 0; k < 7; ++k)
            setNotePad ((7 - k) * 8 + right, white[k], octave, white[k] == 0 ? 2 : 6);

        // The top row closes the strip with the next octave's C: 12 x 7 + 0 = 84 for the first
        // pair.
        setNotePad (right, 0, octave + 1, 2);

        for (int k = 0; k < 5; ++k)
            setNotePad (blackRows[k] * 8 + left, black[k], octave, 6);

        // No black key falls on these rows, so they are emptied instead of keeping an earlier
        // function.
        for (int r : clearedRows)
        {
            auto& d = pads[(size_t) (r * 8 + left)];
            d.colour = 0xFF333333;
            d.onColour = 0xFF00FF00;
            d.type = Empty;
            d.note = d.octaves = d.mode = d.channel = d.param1 = d.param2 = 0;
        }
    }

    setTopButtons (0, 0, 1, 1);
}
} // namespace Solvane
