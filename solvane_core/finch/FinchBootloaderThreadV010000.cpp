/*
 * Ties the shared compact bootloader thread to the Finch's model table and adds nothing else.
 */
#include "FinchBootloaderThreadV010000.h"
#include "FinchModelV010000.h"

namespace Solvane
{
FinchBootloaderThreadV010000::FinchBootloaderThreadV010000 (AppEnvironment* environment, Device* device)
    : CompactBootloaderThread (environment, device, finchModelV010000())
{
}
} // namespace Solvane
