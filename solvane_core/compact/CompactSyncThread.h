#pragma once

#include "CompactSyncJob.h"
#include "CompactWorkerThread.h"

namespace Solvane
{
/** Runs a compact model's settings transfer (a sync reads, an update writes) behind its progress window. */
class CompactSyncThread : public CompactWorkerThread
{
public:
    /** Read mode: "Syncing..."; write mode: "Loading". Both can be cancelled. */
    CompactSyncThread (AppEnvironment* environment, Device* device, const CompactModel& model, bool readMode);

    CompactSyncJob& getSyncJob() noexcept { return static_cast<CompactSyncJob&> (getJob()); }
};
} // namespace Solvane
