/*
 * Wraps a HeronSyncJob in a WorkerThread: the direction flag picks both window title and transfer,
 * and no Writes filter is passed on.
 */
#include "HeronSyncThreadV010000.h"

namespace Solvane
{
HeronSyncThreadV010000::HeronSyncThreadV010000 (AppEnvironment* environment, Device* device, Heron::ParameterState* state,
                                                const Heron::HeronReservedBytes* reserved, bool readDirection)
    : WorkerThread (readDirection ? "Syncing..." : "Loading", true,
                    std::make_unique<HeronSyncJob> (environment, device, state, reserved, readDirection))
{
}
} // namespace Solvane
