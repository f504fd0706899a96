/*
 * Sets up the shared settings transfer job with the Dunlin's model; readMode chooses its
 * direction.
 */
#include "DunlinSyncJobV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
DunlinSyncJobV010000::DunlinSyncJobV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : CompactSyncJob (environment, device, dunlinModelV010000(), readMode)
{
}
} // namespace Solvane
