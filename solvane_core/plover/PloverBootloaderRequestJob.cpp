#include "PloverBootloaderRequestJob.h"
#include "common/FirmwareFailure.h"
#include "PloverMessages.h"

namespace Solvane
{
PloverBootloaderRequestJob::PloverBootloaderRequestJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : WorkerJob (environmentToUse, deviceToUse)
{
}

void PloverBootloaderRequestJob::bootToBootloaderMode()
{
    statusText = "Request Bootloader Mode to Device";
    const auto m = Plover::RequestBootLoaderMode();
    state = 1;
    juce::Logger::writeToLog ("PloverBootloaderThreadV010000::bootTobootloaderMode : sysEx to send : " + m.getDescription());
    send (m, "Request BootLoader Mode");
    ++restartRequests;
}

bool PloverBootloaderRequestJob::tick()
{
    if (device == nullptr)
        return false;

    // The request goes twice, the second a pass after the first: a pass never sleeps.
    if (secondRequestDue)
    {
        secondRequestDue = false;
        bootToBootloaderMode();
        ++waitedTicks; // the restart's time runs from the first request
        ++count;
        setProgress (count, 3);
        return true;
    }

    if (device->getStatus() == FIRMWARE_BOOLOADER_REQUESTED)
    {
        if (state == 0)
        {
            juce::Logger::writeToLog ("Solvane::Queueing::BootloaderThread : Request to Restart Device to Bootloader Mode");
            bootToBootloaderMode();
            secondRequestDue = true;
        }
        else if (++waitedTicks >= restartTimeoutTicks)
        {
            // The controller never left its application: the update cannot go on.
            juce::Logger::writeToLog ("PloverBootloaderThreadV010000: the controller did not restart into its bootloader");
            device->setFirmwareFailure (FirmwareFailure::neverReachedBootloader());
            device->setStatus (FIRMWARE_UPDATE_FAILED);
            return false;
        }
    }
    else if (state == 2)
    {
        if (! pause)
        {
            state = 1;
            pause = true;
            if (--triesLeft <= 0)
            {
                device->setStatus (DEVICE_RECONNECT);
                return false;
            }
        }
        else
        {
            pause = false;
        }
    }
    else if (state == 1)
    {
        const auto m = Plover::BootLoaderStatus();
        juce::Logger::writeToLog ("PloverBootloaderThreadV010000::run--Get BootLoader Status, sysEx to send : " + m.getDescription());
        send (m, "Get BootLoader Status");
        state = 2;
        ++count;
    }

    setProgress (count, 3);
    return true;
}

void PloverBootloaderRequestJob::cancelled()
{
    // Without this the device would stay waiting for a restart, and the pages disabled, for ever; the hub
    // tells the person the upgrade was cancelled.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (0, 0));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
