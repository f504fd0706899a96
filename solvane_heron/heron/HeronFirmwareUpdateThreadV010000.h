#pragma once

#include "HeronFirmwareUpdateJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Heron's firmware upload behind its progress window ("Firmware Update", no Cancel). */
class HeronFirmwareUpdateThreadV010000 : public WorkerThread
{
public:
    HeronFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path,
                                      const juce::String& title);

    HeronFirmwareUpdateJob& getUpdateJob() noexcept { return static_cast<HeronFirmwareUpdateJob&> (getWorkerJob()); }
};
} // namespace Solvane
