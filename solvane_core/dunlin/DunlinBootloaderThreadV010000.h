#pragma once

#include "DunlinBootloaderJobV010000.h"
#include "DunlinWorkerThreadV010000.h"

namespace Solvane
{
/** Runs the request that takes the controller into its bootloader of the Dunlin behind its progress window. */
class DunlinBootloaderThreadV010000 : public DunlinWorkerThreadV010000
{
public:
    DunlinBootloaderThreadV010000 (AppEnvironment* environment, Device* device);

    DunlinBootloaderJobV010000& getBootloaderJob() noexcept { return static_cast<DunlinBootloaderJobV010000&> (getJob()); }
};
} // namespace Solvane
