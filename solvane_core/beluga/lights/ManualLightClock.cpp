#include "ManualLightClock.h"

namespace Solvane::Beluga
{
void ManualLightClock::startTimer (int intervalMs)
{
    intervals.push_back (intervalMs);
    interval = intervalMs < 1 ? 1 : intervalMs;
    fireAt = now + interval;
    running = true;
}

bool ManualLightClock::fireNext()
{
    if (! running)
        return false;

    now = fireAt;
    // A periodic timer fires again one interval later unless the callback restarts or stops it.
    fireAt = now + interval;
    ++firings;

    if (onTimer)
        onTimer();

    return true;
}

void ManualLightClock::advance (double ms)
{
    const double end = now + ms;

    while (running && fireAt <= end)
        fireNext();

    now = end;
}
} // namespace Solvane::Beluga
