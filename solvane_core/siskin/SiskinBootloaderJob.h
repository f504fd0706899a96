#pragma once

#include "tabledriven/BootloaderRequestJob.h"

namespace Solvane
{
/** Asks the Siskin again and again to restart into its bootloader. */
class SiskinBootloaderJob : public TableDriven::BootloaderRequestJob
{
public:
    SiskinBootloaderJob (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
