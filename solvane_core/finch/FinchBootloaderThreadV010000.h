#pragma once

#include "compact/CompactBootloaderThread.h"

namespace Solvane
{
/** Runs the request that takes the Finch into its bootloader behind its progress window. */
class FinchBootloaderThreadV010000 : public CompactBootloaderThread
{
public:
    FinchBootloaderThreadV010000 (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
