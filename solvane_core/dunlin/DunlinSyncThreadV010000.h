#pragma once

#include "DunlinSyncJobV010000.h"
#include "DunlinWorkerThreadV010000.h"

namespace Solvane
{
/** Runs the settings transfer (a sync reads, an update writes) of the Dunlin behind its progress window. */
class DunlinSyncThreadV010000 : public DunlinWorkerThreadV010000
{
public:
    /** Read mode: "Syncing..."; write mode: "Loading". Both can be cancelled. */
    DunlinSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode);

    DunlinSyncJobV010000& getSyncJob() noexcept { return static_cast<DunlinSyncJobV010000&> (getJob()); }
};
} // namespace Solvane
