#pragma once

#include "BelugaBootloaderJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Beluga's bootloader request behind its progress window, which can be cancelled. */
class BelugaBootloaderThreadV010000 : public WorkerThread
{
public:
    BelugaBootloaderThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& title);

    BelugaBootloaderJob& getBootloaderJob() noexcept { return static_cast<BelugaBootloaderJob&> (getWorkerJob()); }
};
} // namespace Solvane
