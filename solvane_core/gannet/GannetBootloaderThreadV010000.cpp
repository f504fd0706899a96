/*
 * Binds the shared compact bootloader thread to the Gannet's model and adds no steps of its own.
 */
#include "GannetBootloaderThreadV010000.h"
#include "GannetModelV010000.h"

namespace Solvane
{
GannetBootloaderThreadV010000::GannetBootloaderThreadV010000 (AppEnvironment* environment, Device* device)
    : CompactBootloaderThread (environment, device, gannetModelV010000())
{
}
} // namespace Solvane
