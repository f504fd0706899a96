/*
 * Binds the shared compact sync thread to the Gannet's model; readMode is passed through
 * unchanged.
 */
#include "GannetSyncThreadV010000.h"
#include "GannetModelV010000.h"

namespace Solvane
{
GannetSyncThreadV010000::GannetSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : CompactSyncThread (environment, device, gannetModelV010000(), readMode)
{
}
} // namespace Solvane
