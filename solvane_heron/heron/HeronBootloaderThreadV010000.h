#pragma once

#include "HeronBootloaderJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Heron's bootloader request behind its progress window, with a Cancel button. */
class HeronBootloaderThreadV010000 : public WorkerThread
{
public:
    HeronBootloaderThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& title);

    HeronBootloaderJob& getBootloaderJob() noexcept { return static_cast<HeronBootloaderJob&> (getWorkerJob()); }
};
} // namespace Solvane
