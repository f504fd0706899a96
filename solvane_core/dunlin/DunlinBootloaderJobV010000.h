#pragma once

#include "DunlinWorkerJobV010000.h"

namespace Solvane
{
/**
    Asks the Dunlin to restart into its bootloader and polls its bootloader status
    until it reports the bootloader; then FIRMWARE_UPGRADE_REQUESTED lets the hub
    start the upload. Acts while the device is FIRMWARE_BOOLOADER_REQUESTED.
*/
class DunlinBootloaderJobV010000 : public DunlinWorkerJobV010000
{
public:
    using DunlinWorkerJobV010000::DunlinWorkerJobV010000;

    bool tick() override;
    void cancelled() override;

    int getStep() const noexcept { return step; }

private:
    int step = 0; // 0 request, 1 poll, 2 reached
    bool requestSent = false;
    int count = 0;
};
} // namespace Solvane
