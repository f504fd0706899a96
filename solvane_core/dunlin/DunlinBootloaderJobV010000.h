#pragma once

#include "compact/CompactBootloaderJob.h"

namespace Solvane
{
/** Takes the Dunlin into its bootloader before a firmware upload. */
class DunlinBootloaderJobV010000 : public CompactBootloaderJob
{
public:
    DunlinBootloaderJobV010000 (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
