#pragma once

#include "tabledriven/BootloaderRequestJob.h"

namespace Solvane
{
/**
    Asks the Beluga again and again to restart into its bootloader. The hub stops it when the
    controller leaves; one that is still here after restartLimitTicks has not obeyed, and the
    update ends as failed with a message instead of asking for ever.
*/
class BelugaBootloaderJob : public TableDriven::BootloaderRequestJob
{
public:
    BelugaBootloaderJob (AppEnvironment* environment, Device* device);

    bool tick() override;

    static constexpr int restartLimitTicks = 100; // 10 s of 100 ms passes

private:
    int passes = 0;
};
} // namespace Solvane
