/*
 * Builds a sync job for one direction and hands it to a worker thread titled to match.
 */
#include "SiskinSyncThreadV010000.h"

namespace Solvane
{
// The job gets no write filter here, so a load sends every listed entry.
SiskinSyncThreadV010000::SiskinSyncThreadV010000 (AppEnvironment* environment, Device* device,
                                                  Siskin::ParameterState* state, bool readDirection)
    : WorkerThread (readDirection ? "Syncing..." : "Loading", true,
                    std::make_unique<SiskinSyncJob> (environment, device, state, readDirection))
{
}
} // namespace Solvane
