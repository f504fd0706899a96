#pragma once

#include "SiskinBootloaderJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Siskin's bootloader request behind its progress window, which can be cancelled. */
class SiskinBootloaderThreadV010000 : public WorkerThread
{
public:
    SiskinBootloaderThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& title);

    SiskinBootloaderJob& getBootloaderJob() noexcept { return static_cast<SiskinBootloaderJob&> (getWorkerJob()); }
};
} // namespace Solvane
