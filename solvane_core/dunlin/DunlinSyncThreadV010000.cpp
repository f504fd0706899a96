/*
 * Sets up the shared settings transfer thread with the Dunlin's model, passing the direction on
 * unchanged.
 */
#include "DunlinSyncThreadV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
DunlinSyncThreadV010000::DunlinSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : CompactSyncThread (environment, device, dunlinModelV010000(), readMode)
{
}
} // namespace Solvane
