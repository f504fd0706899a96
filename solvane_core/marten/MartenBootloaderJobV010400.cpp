#include "MartenBootloaderJobV010400.h"
#include "common/FirmwareFailure.h"
#include "MartenMessages.h"
#include "common/UserPrompts.h"
#include "compact/CompactWorkerThread.h"

namespace Solvane
{
bool MartenBootloaderJobV010400::tick()
{
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();

    // Twice: the controller may miss the first while it is busy with a sequence. The second goes a
    // pass later, since a pass never sleeps.
    if (secondRequestDue)
    {
        secondRequestDue = false;
        send (MARTEN::RequestBootLoaderMode(), "Request BootLoader Mode");
        ++count;
        setProgress (count, statusPolls + 1);
        return true;
    }

    if (step == 0)
    {
        if (status != FIRMWARE_BOOLOADER_REQUESTED)
            return true;

        juce::Logger::writeToLog ("Solvane::Queueing::BootloaderThread : Request to Restart Device to Bootloader Mode");
        statusText = "Request Bootloader Mode to Device";

        send (MARTEN::RequestBootLoaderMode(), "Request BootLoader Mode");
        secondRequestDue = true;
        step = 1;
        return true;
    }

    const int tickMs = juce::jmax (1, CompactWorkerThread::getTickIntervalMs());

    if (step == 1)
    {
        // A controller that restarts drops its port long before this; one still here is asked.
        if (++waited * tickMs < (polls == 0 ? restartWaitMs : pollPauseTicks * tickMs))
            return true;

        waited = 0;
        juce::Logger::writeToLog ("Solvane::Queueing::BootloaderThread : Get BootLoader Status");
        bootloaderReply = 0xFF;
        send (MARTEN::BootLoaderStatus (true), "Get BootLoader Status");
        step = 2;
        ++polls;
        ++count;
        setProgress (count, statusPolls + 1);
        return true;
    }

    if (bootloaderReply == 1)
        return false; // it runs its bootloader: the hub takes over

    if (polls < statusPolls)
    {
        step = 1;
        return true;
    }

    // An ending of the upgrade: the hub tells it, naming the controller and its port.
    device->setFirmwareFailure (FirmwareFailure::neverReachedBootloader());
    device->setStatus (FIRMWARE_UPDATE_FAILED);
    return false;
}

void MartenBootloaderJobV010400::cancelled()
{
    // The person stopped the upgrade before any firmware went out: told so once the request has ended.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (0, 0));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
