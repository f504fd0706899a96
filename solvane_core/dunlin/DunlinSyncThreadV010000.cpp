#include "DunlinSyncThreadV010000.h"

namespace Solvane
{
DunlinSyncThreadV010000::DunlinSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : DunlinWorkerThreadV010000 (readMode ? "Syncing..." : "Loading", true,
                                 std::make_unique<DunlinSyncJobV010000> (environment, device, readMode))
{
}
} // namespace Solvane
