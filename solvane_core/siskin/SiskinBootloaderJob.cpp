#include "SiskinBootloaderJob.h"
#include "SiskinMessages.h"

namespace Solvane
{
SiskinBootloaderJob::SiskinBootloaderJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : WorkerJob (environmentToUse, deviceToUse)
{
    progress = 1.01; // above 1: an endless bar, since nobody knows when the controller obeys
    statusText = "Request Siskin Bootloader Mode to Device";
}

bool SiskinBootloaderJob::tick()
{
    if (tickCount++ % requestEveryTicks == 0)
    {
        send (Siskin::RequestBootLoaderMode(), "RequestSiskin  BootLoader Mode");
        ++requestsSent;
    }

    return true;
}

void SiskinBootloaderJob::cancelled()
{
    // Without this the device would stay FIRMWARE_UPDATING, and the pages disabled, for ever.
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
