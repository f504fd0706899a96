/*
 * Converts a duration setting to milliseconds.
 */
#include "Time.h"

#include <cmath>

namespace Solvane::Beluga
{
double Time::durationMs (int bpm) const
{
    // Step 7 is one bar, 240000 / bpm ms. Step 5 at 120 bpm gives 2^-2 x 2000 = 500 ms.
    if (mode)
        return std::pow (2.0, (double) step - 7.0) * 240000.0 / (double) bpm;

    return (double) free;
}

namespace Length
{
    const char* const stepName[10] = { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1" };
}
} // namespace Solvane::Beluga
