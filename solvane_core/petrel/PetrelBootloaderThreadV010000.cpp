/*
 * Starts the shared compact bootloader thread on the Petrel's model table; its behaviour is
 * inherited.
 */
#include "PetrelBootloaderThreadV010000.h"
#include "PetrelModelV010000.h"

namespace Solvane
{
PetrelBootloaderThreadV010000::PetrelBootloaderThreadV010000 (AppEnvironment* environment, Device* device)
    : CompactBootloaderThread (environment, device, petrelModelV010000())
{
}
} // namespace Solvane
