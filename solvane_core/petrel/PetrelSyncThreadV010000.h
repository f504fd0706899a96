#pragma once

#include "compact/CompactSyncThread.h"

namespace Solvane
{
/** Runs the settings transfer (a sync reads, an update writes) of the Petrel behind its progress window. */
class PetrelSyncThreadV010000 : public CompactSyncThread
{
public:
    /** Read mode: "Syncing..."; write mode: "Loading". Both can be cancelled. */
    PetrelSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode);
};
} // namespace Solvane
