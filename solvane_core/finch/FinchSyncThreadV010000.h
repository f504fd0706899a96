#pragma once

#include "compact/CompactSyncThread.h"

namespace Solvane
{
/** Runs the transfer of the Finch's settings and favourites (a sync reads, an update writes) behind its progress window. */
class FinchSyncThreadV010000 : public CompactSyncThread
{
public:
    /** Read mode: "Syncing..."; write mode: "Loading". Both can be cancelled. */
    FinchSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode);
};
} // namespace Solvane
