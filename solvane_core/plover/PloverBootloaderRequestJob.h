#pragma once

#include "common/WorkerJob.h"

namespace Solvane
{
/**
    Asks the Plover to restart into its bootloader: twice, on two passes in a row, as soon as the
    status is FIRMWARE_BOOLOADER_REQUESTED; once the status has moved on it polls the
    bootloader status three times, two passes apart, and then sets DEVICE_RECONNECT.
    A controller that never restarts is given up after a bounded wait, as a failed update.
*/
class PloverBootloaderRequestJob : public WorkerJob
{
public:
    PloverBootloaderRequestJob (AppEnvironment* environment, Device* device);

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    int getState() const noexcept { return state; }
    int getRestartRequests() const noexcept { return restartRequests; }

    static constexpr int tickIntervalMs = 100;
    static constexpr int tries = 3;
    /** Passes that a requested restart may take (30 s). */
    static constexpr int restartTimeoutTicks = 300;

private:
    void bootToBootloaderMode();

    int state = 0;
    int triesLeft = tries;
    bool pause = true;
    int count = 0;
    int waitedTicks = 0;
    int restartRequests = 0;
    bool secondRequestDue = false;
};
} // namespace Solvane
