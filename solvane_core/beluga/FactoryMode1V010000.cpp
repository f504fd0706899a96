/*
 * Lays out one run of notes in pad order, from 48 on pad 0 to 111 on pad 63.
 */
#include "FactoryMode1V010000.h"

namespace Solvane
{
using namespace Beluga;

void FactoryMode1V010000::restoreData()
{
    for (int p = 0; p < 64; ++p)
    {
        const bool top = p / 8 < 4, left = p % 8 < 4;
        setNotePad (p, 48 + p, top ? (left ? 1 : 9) : (left ? 11 : 5));
    }

    setTopButtons (0, 0, 0, 0);
}
} // namespace Solvane
