#include "BelugaBootloaderJob.h"
#include "BelugaMessages.h"
#include "common/UserPrompts.h"

namespace Solvane
{
BelugaBootloaderJob::BelugaBootloaderJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : BootloaderRequestJob (environmentToUse, deviceToUse, "Beluga", Beluga::RequestBootLoaderMode())
{
}

bool BelugaBootloaderJob::tick()
{
    if (passes++ >= restartLimitTicks)
    {
        if (device != nullptr)
            device->setStatus (FIRMWARE_UPDATE_FAILED);

        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware",
                                                "The Beluga did not restart into its bootloader within 10 seconds. "
                                                "Nothing was changed; unplug it, plug it in again and repeat the update.",
                                                "OK");
        return false;
    }

    return BootloaderRequestJob::tick();
}
} // namespace Solvane
