#pragma once

#include "LightClock.h"

#include <vector>

namespace Solvane::Beluga
{
/** A clock that moves only when told: `advance` fires the timer at each exact due time on the way.
    Tests, fuzzing and benchmarks drive the engine with it, so nothing depends on machine speed. */
class ManualLightClock : public LightClock
{
public:
    double nowMs() override { return now; }
    void startTimer (int intervalMs) override;
    void stopTimer() override { running = false; }
    bool isTimerRunning() const override { return running; }

    /** Moves time forward by `ms`, firing the timer whenever it comes due on the way. */
    void advance (double ms);

    /** Moves time to the timer's next firing and fires it once; false when the timer is idle. */
    bool fireNext();

    /** When the timer fires next (only meaningful while it runs). */
    double nextFireMs() const { return fireAt; }

    /** Every interval the timer was started with, in order. */
    std::vector<int> intervals;
    int firings = 0;

private:
    double now = 0.0;
    double fireAt = 0.0;
    int interval = 1;
    bool running = false;
};
} // namespace Solvane::Beluga
