#pragma once

#include "tabledriven/BootloaderRequestJob.h"

namespace Solvane
{
/** Asks the Heron again and again to restart into its bootloader. */
class HeronBootloaderJob : public TableDriven::BootloaderRequestJob
{
public:
    HeronBootloaderJob (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
