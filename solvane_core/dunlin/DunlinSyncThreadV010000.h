#pragma once

#include "DunlinWorkerThreadV010000.h"
#include "compact/CompactSyncThread.h"

namespace Solvane
{
/** Runs the settings transfer (a sync reads, an update writes) of the Dunlin behind its progress window. */
class DunlinSyncThreadV010000 : public CompactSyncThread
{
public:
    /** Read mode: "Syncing..."; write mode: "Loading". Both can be cancelled. */
    DunlinSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode);
};
} // namespace Solvane
