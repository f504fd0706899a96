/*
 * Puts a limit on the passes of the repeated restart request, so that a controller which never
 * restarts ends the update as failed.
 */
#include "BelugaBootloaderJob.h"
#include "BelugaMessages.h"

namespace Solvane
{
BelugaBootloaderJob::BelugaBootloaderJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : BootloaderRequestJob (environmentToUse, deviceToUse, "Beluga", Beluga::RequestBootLoaderMode())
{
}

bool BelugaBootloaderJob::tick()
{
    // The first 100 calls go on to the base job; the 101st sets the failure and stops.
    if (passes++ >= restartLimitTicks)
    {
        // The hub shows the reason once it sees the failure.
        if (device != nullptr)
        {
            device->setFirmwareFailure ("The Beluga did not restart into its bootloader within 10 seconds. "
                                        "Nothing was changed; unplug it, plug it in again and repeat the update.");
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return false;
    }

    return BootloaderRequestJob::tick();
}
} // namespace Solvane
