#pragma once

#include "DunlinWorkerJobV010000.h"
#include "compact/CompactSyncJob.h"

namespace Solvane
{
/** The Dunlin's settings transfer: a sync reads every setting, an update writes the page's values. */
class DunlinSyncJobV010000 : public CompactSyncJob
{
public:
    DunlinSyncJobV010000 (AppEnvironment* environment, Device* device, bool readMode);
};
} // namespace Solvane
