/*
 * Passes the Petrel's model and the transfer direction to the shared sync thread.
 */
#include "PetrelSyncThreadV010000.h"
#include "PetrelModelV010000.h"

namespace Solvane
{
PetrelSyncThreadV010000::PetrelSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : CompactSyncThread (environment, device, petrelModelV010000(), readMode)
{
}
} // namespace Solvane
