#pragma once

#include "SiskinFirmwareUpdateJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Siskin's firmware upload behind its "Firmware Update" window, which has no cancel button. */
class SiskinFirmwareUpdateThreadV010000 : public WorkerThread
{
public:
    SiskinFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path);

    /** Hands the job an answer of the bootloader (commands 01, 02, 03). Message thread. */
    void processIncomingMidi (const std::uint8_t* data, int length) { getUploadJob().processIncomingMidi (data, length); }

    SiskinFirmwareUpdateJob& getUploadJob() noexcept { return static_cast<SiskinFirmwareUpdateJob&> (getWorkerJob()); }
};
} // namespace Solvane
