#include "ErmineBootloaderJobV010800.h"
#include "common/FirmwareFailure.h"
#include "ErmineMessages.h"

namespace Solvane
{
ErmineBootloaderJobV010800::ErmineBootloaderJobV010800 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                        const CompactModel& modelToUse)
    : CompactWorkerJob (environmentToUse, deviceToUse, modelToUse)
{
    periodMs = 100;
    progress = 1.01; // an endless busy bar
    statusText = "Request Ermine Bootloader Mode to Device";
}

bool ErmineBootloaderJobV010800::tick()
{
    if (pass++ % passesPerRequest == 0)
    {
        send (Ermine::RequestBootLoaderMode(), "Request Ermine  BootLoader Mode");
        ++sent;
    }

    progress = 1.01;
    return true;
}

void ErmineBootloaderJobV010800::cancelled()
{
    // The controller never left: the hub tells the person and leaves it ready for editing.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (0, 0));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
