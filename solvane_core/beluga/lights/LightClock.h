#pragma once

#include <functional>

namespace Solvane::Beluga
{
/** The light scheduler's millisecond counter and its one timer, behind a seam so that tests step time. */
class LightClock
{
public:
    virtual ~LightClock() = default;

    /** A monotonic millisecond counter. */
    virtual double nowMs() = 0;

    /** (Re)starts the timer: `onTimer` runs after the interval, and every interval after it, until stopped. */
    virtual void startTimer (int intervalMs) = 0;
    virtual void stopTimer() = 0;
    virtual bool isTimerRunning() const = 0;

    std::function<void()> onTimer;
};
} // namespace Solvane::Beluga
