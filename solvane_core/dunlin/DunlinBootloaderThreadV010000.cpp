/*
 * Runs the shared compact bootloader thread on the Dunlin's model table; callers supply only
 * environment and device.
 */
#include "DunlinBootloaderThreadV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
DunlinBootloaderThreadV010000::DunlinBootloaderThreadV010000 (AppEnvironment* environment, Device* device)
    : CompactBootloaderThread (environment, device, dunlinModelV010000())
{
}
} // namespace Solvane
