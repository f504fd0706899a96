/*
 * Binds the shared compact bootloader job to the Dunlin's model table, adding no behaviour.
 */
#include "DunlinBootloaderJobV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
DunlinBootloaderJobV010000::DunlinBootloaderJobV010000 (AppEnvironment* environment, Device* device)
    : CompactBootloaderJob (environment, device, dunlinModelV010000())
{
}
} // namespace Solvane
