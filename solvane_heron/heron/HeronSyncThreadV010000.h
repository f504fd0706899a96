#pragma once

#include "HeronSyncJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Heron's sync (read, "Syncing...") or update (write, "Loading") behind its progress window. */
class HeronSyncThreadV010000 : public WorkerThread
{
public:
    HeronSyncThreadV010000 (AppEnvironment* environment, Device* device, Heron::ParameterState* state,
                            const Heron::HeronReservedBytes* reserved, bool readDirection);

    HeronSyncJob& getSyncJob() noexcept { return static_cast<HeronSyncJob&> (getWorkerJob()); }
};
} // namespace Solvane
