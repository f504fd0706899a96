#pragma once

#include "compact/CompactBootloaderThread.h"

namespace Solvane
{
/** Runs the request that takes the Petrel into its bootloader behind its progress window. */
class PetrelBootloaderThreadV010000 : public CompactBootloaderThread
{
public:
    PetrelBootloaderThreadV010000 (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
