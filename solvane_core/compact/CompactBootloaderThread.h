#pragma once

#include "CompactBootloaderJob.h"
#include "CompactWorkerThread.h"

namespace Solvane
{
/** Runs the request that takes a compact controller into its bootloader behind its progress window. */
class CompactBootloaderThread : public CompactWorkerThread
{
public:
    CompactBootloaderThread (AppEnvironment* environment, Device* device, const CompactModel& model);

    CompactBootloaderJob& getBootloaderJob() noexcept { return static_cast<CompactBootloaderJob&> (getJob()); }
};
} // namespace Solvane
