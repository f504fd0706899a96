#include "HeronBootloaderJob.h"
#include "HeronMessages.h"

namespace Solvane
{
HeronBootloaderJob::HeronBootloaderJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : WorkerJob (environmentToUse, deviceToUse)
{
    progress = 1.01; // above 1: an endless bar, since nobody knows when the controller obeys
    statusText = "Request Heron Bootloader Mode to Device";
}

bool HeronBootloaderJob::tick()
{
    if (tickCount++ % requestEveryTicks == 0)
    {
        send (Heron::RequestBootLoaderMode(), "RequestHeron  BootLoader Mode");
        ++requestsSent;
    }

    return true;
}

void HeronBootloaderJob::cancelled()
{
    // Without this the device would stay FIRMWARE_UPDATING, and the pages disabled, for ever.
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
