#pragma once

#include "CompactWorkerJob.h"

namespace Solvane
{
/**
    Asks a compact controller to restart into its bootloader and polls its
    bootloader status until it reports the bootloader; then
    FIRMWARE_UPGRADE_REQUESTED lets the hub start the upload. Acts while the device
    is FIRMWARE_BOOLOADER_REQUESTED. Polls that come back without an answer are
    tried three times before the job gives up with DEVICE_RECONNECT.
*/
class CompactBootloaderJob : public CompactWorkerJob
{
public:
    using CompactWorkerJob::CompactWorkerJob;

    bool tick() override;
    void cancelled() override;

    int getStep() const noexcept { return step; }

    static constexpr int pollTries = 3;

private:
    int step = 0; // 0 request, 1 poll, 2 reached
    bool requestSent = false;
    int tries = pollTries;
    int count = 0;
};
} // namespace Solvane
