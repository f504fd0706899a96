#pragma once

#include "compact/CompactBootloaderThread.h"

namespace Solvane
{
/** Runs the request that takes the Gannet into its bootloader behind its progress window. */
class GannetBootloaderThreadV010000 : public CompactBootloaderThread
{
public:
    GannetBootloaderThreadV010000 (AppEnvironment* environment, Device* device);
};
} // namespace Solvane
