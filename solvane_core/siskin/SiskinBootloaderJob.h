#pragma once

#include "common/WorkerJob.h"

namespace Solvane
{
/**
    Asks the Siskin again and again to restart into its bootloader: on the first
    of every five 100 ms passes, until somebody stops it. It reads no reply: the
    hub notices the controller leave and come back in its bootloader.
*/
class SiskinBootloaderJob : public WorkerJob
{
public:
    SiskinBootloaderJob (AppEnvironment* environment, Device* device);

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    int getRequestsSent() const noexcept { return requestsSent; }

    static constexpr int tickIntervalMs = 100;
    static constexpr int requestEveryTicks = 5;

private:
    int tickCount = 0;
    int requestsSent = 0;
};
} // namespace Solvane
