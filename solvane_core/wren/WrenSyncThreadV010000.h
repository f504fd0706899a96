#pragma once

#include "WrenSyncJobV010000.h"
#include "compact/CompactWorkerThread.h"

namespace Solvane
{
/** Runs the Wren's transfer (a sync reads, an update writes) behind its progress window. */
class WrenSyncThreadV010000 : public CompactWorkerThread
{
public:
    /** Read mode: "Syncing..."; write mode: "Loading". Both can be cancelled. */
    WrenSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode);

    /** A write under its own title ("Updating sequence" for one sequence). */
    WrenSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode, const juce::String& title);

    WrenSyncJobV010000& getSyncJob() noexcept { return static_cast<WrenSyncJobV010000&> (getJob()); }
};
} // namespace Solvane
