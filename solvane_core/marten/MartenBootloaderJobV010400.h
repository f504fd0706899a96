#pragma once

#include "compact/CompactWorkerJob.h"

namespace Solvane
{
/**
    Asks a Marten running its application to restart into its bootloader: once the
    device status says the bootloader was requested, the restart request goes out
    twice, on two passes in a row. The controller then leaves and comes back as the Marten's
    bootloader-mode device, which ends this job. One that is still there after the
    restart time is asked for its status up to three times; one that still answers
    from its application did not restart, and the person is told.
*/
class MartenBootloaderJobV010400 : public CompactWorkerJob
{
public:
    using CompactWorkerJob::CompactWorkerJob;

    bool tick() override;
    void cancelled() override;

    int getStep() const noexcept { return step; }
    int getPolls() const noexcept { return polls; }

    static constexpr int restartWaitMs = 3000;
    static constexpr int statusPolls = 3;
    static constexpr int pollPauseTicks = 2;

private:
    int step = 0; // 0 nothing sent, 1 restart requested, 2 status asked
    int waited = 0;
    int polls = 0;
    int count = 0;
    bool secondRequestDue = false;
};
} // namespace Solvane
