#pragma once

#include "DunlinWorkerThreadV010000.h"
#include "compact/CompactBootloaderThread.h"

namespace Solvane
{
/** Runs the request that takes the Dunlin into its bootloader behind its progress window. */
class DunlinBootloaderThreadV010000 : public CompactBootloaderThread
{
public:
    DunlinBootloaderThreadV010000 (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
