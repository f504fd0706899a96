#include "BootloaderRequestJob.h"
#include "common/FirmwareFailure.h"

namespace Solvane::TableDriven
{
BootloaderRequestJob::BootloaderRequestJob (AppEnvironment* environmentToUse, Device* deviceToUse,
                                            const juce::String& modelName, const juce::MidiMessage& requestToSend)
    : WorkerJob (environmentToUse, deviceToUse),
      request (requestToSend),
      requestDescription ("Request" + modelName + "  BootLoader Mode")
{
    progress = 1.01; // above 1: an endless bar, since nobody knows when the controller obeys
    statusText = "Request " + modelName + " Bootloader Mode to Device";
}

bool BootloaderRequestJob::tick()
{
    if (tickCount++ % requestEveryTicks == 0)
    {
        send (request, requestDescription);
        ++requestsSent;
    }

    return true;
}

void BootloaderRequestJob::cancelled()
{
    // Without this the device would stay FIRMWARE_UPDATING, and the pages disabled, for ever; the hub tells
    // the person the upgrade was cancelled.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (0, 0));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane::TableDriven
