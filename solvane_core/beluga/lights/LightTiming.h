#pragma once

#include "Time.h"

#include <algorithm>

namespace Solvane::Beluga
{
/** The period rules the timed operators share. */
class LightTiming
{
public:
    // About eleven days: keeps every due time finite whatever a gate is set to in code.
    static constexpr double kMaxPeriodMs = 1.0e9;

    /** A period of 0 or less (a gate or free time of 0, or NaN) would make a repeating job due
        again at once and never let the scheduler return; it is raised to 1 ms. */
    static double period (double ms)
    {
        if (! (ms > 0.0))
            return 1.0;
        return std::min (ms, kMaxPeriodMs);
    }

    /** A Time as the timed operators' constructors keep it: free bounded to minimum..maximum. */
    static Time bounded (Time time, int minimum, int maximum)
    {
        if (time.step < 0 || time.step > 9)
            time.step = 5;
        time.freeMin = minimum;
        time.freeMax = maximum;
        time.free = std::clamp (time.free, minimum, maximum);
        return time;
    }
};
} // namespace Solvane::Beluga
