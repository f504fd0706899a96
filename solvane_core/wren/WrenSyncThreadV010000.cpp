/*
 * Both constructors build the job and hand it to CompactWorkerThread as a unique_ptr; they differ
 * only in whether the title follows the mode or comes from the caller.
 */
#include "WrenSyncThreadV010000.h"

namespace Solvane
{
WrenSyncThreadV010000::WrenSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : CompactWorkerThread (readMode ? "Syncing..." : "Loading", true,
                           std::make_unique<WrenSyncJobV010000> (environment, device, readMode))
{
}

WrenSyncThreadV010000::WrenSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode, const juce::String& title)
    : CompactWorkerThread (title, true, std::make_unique<WrenSyncJobV010000> (environment, device, readMode))
{
}
} // namespace Solvane
