/*
 * Creates the settings transfer job and hands its ownership to the worker thread, with readMode
 * choosing both title and direction.
 */
#include "CompactSyncThread.h"

namespace Solvane
{
CompactSyncThread::CompactSyncThread (AppEnvironment* environment, Device* device, const CompactModel& model, bool readMode)
    : CompactWorkerThread (readMode ? "Syncing..." : "Loading", true,
                           std::make_unique<CompactSyncJob> (environment, device, model, readMode))
{
}
} // namespace Solvane
