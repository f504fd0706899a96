#include "ErmineBootloaderJobV010800.h"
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
    // The controller never left: it is still ready for editing.
    if (device != nullptr)
        device->setStatus (DEVICE_READY);
}
} // namespace Solvane
