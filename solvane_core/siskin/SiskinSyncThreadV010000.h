#pragma once

#include "SiskinSyncJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Siskin's sync (read, "Syncing...") or update (write, "Loading") behind its progress window. */
class SiskinSyncThreadV010000 : public WorkerThread
{
public:
    SiskinSyncThreadV010000 (AppEnvironment* environment, Device* device, Siskin::ParameterState* state, bool readDirection);

    SiskinSyncJob& getSyncJob() noexcept { return static_cast<SiskinSyncJob&> (getWorkerJob()); }
};
} // namespace Solvane
