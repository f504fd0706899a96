#pragma once

#include "BelugaFirmwareUpdateJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the Beluga's firmware upload behind its "Firmware Update" window, which has no cancel button. */
class BelugaFirmwareUpdateThreadV010000 : public WorkerThread
{
public:
    BelugaFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path);

    /** Hands the job an answer of the bootloader (commands 01, 02, 03). Message thread. */
    void processIncomingMidi (const std::uint8_t* data, int length) { getUploadJob().processIncomingMidi (data, length); }

    BelugaFirmwareUpdateJob& getUploadJob() noexcept { return static_cast<BelugaFirmwareUpdateJob&> (getWorkerJob()); }
};
} // namespace Solvane
