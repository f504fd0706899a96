#pragma once

#include "common/WorkerJob.h"

namespace Solvane
{
/**
    Keeps the "Factory Reset..." window up, with an endless bar, until the controller
    answers the reset (the reply handling ends it) or a bounded wait runs out, which
    says so.
*/
class PloverFactoryResetJob : public WorkerJob
{
public:
    PloverFactoryResetJob (AppEnvironment* environment, Device* device);

    bool tick() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }
    bool logsItsEnd() const override { return true; }
    // Its answer starts a read at once, which the job's end may find under way.
    bool wasConfirmed() const override { return done; }

    /** The controller's 7A answer. */
    void answered() noexcept { done = true; }
    bool hasTimedOut() const noexcept { return timedOut; }
    bool isOver() const noexcept { return done || timedOut; }

    static constexpr int tickIntervalMs = 100;
    /** Passes before the reset is taken as unanswered (20 s). */
    static constexpr int timeoutTicks = 200;

private:
    int ticks = 0;
    bool done = false;
    bool timedOut = false;
};
} // namespace Solvane
