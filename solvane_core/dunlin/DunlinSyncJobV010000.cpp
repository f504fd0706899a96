#include "DunlinSyncJobV010000.h"
#include "DunlinDeviceMidiHandlerV010000.h"
#include "DunlinParameterTableV010000.h"
#include "common/SyncCodes.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;

    // The progress bar's total counts ten passes more than identifiers.
    constexpr int extraProgressSteps = 10;
} // namespace

DunlinSyncJobV010000::DunlinSyncJobV010000 (AppEnvironment* environmentToUse, Device* deviceToUse, bool read)
    : DunlinWorkerJobV010000 (environmentToUse, deviceToUse), readMode (read)
{
    for (int code : DunlinGuiV010000_codes)
    {
        const auto* p = DunlinParameterTableV010000::forCommand (code);
        if (readMode || p == nullptr || ! p->isDisplayOnly())
            identifiers.push_back (code);
    }

    total = (int) identifiers.size() + extraProgressSteps;
}

bool DunlinSyncJobV010000::tick()
{
    if (device == nullptr || device->getStatus() != DEVICE_SYNCING)
        return true;

    switch (step)
    {
        case 0:
            if (! requestSent)
            {
                statusText = "Checking Device Status";
                send (Handler::BootLoaderStatus (true), "BootLoader Status");
                bootloaderReply = 0xFF;
                device->setStatus (WAITING_DEVICE_ANSWER);
                requestSent = true;
            }
            else if (bootloaderReply == 0xFF)
            {
                // The hub's answer timeout let us continue: ask again while tries are left.
                if (--tries <= 0)
                {
                    device->setStatus (DEVICE_RECONNECT);
                    return false;
                }

                requestSent = false;
            }
            else if (bootloaderReply == 0)
            {
                step = 1;
                device->setGlobalStatus (DEVICE_MODE_APPLICATION);
                tries = statusTries;
                requestSent = false;
            }
            else
            {
                device->setStatus (DEVICE_IN_BOOTLOADER);
                device->setGlobalStatus (DEVICE_MODE_BOOTLOADER);
                return false;
            }
            break;

        case 1:
            statusText = "Settings";

            if (next < identifiers.size())
            {
                transfer (identifiers[next++]);
                ++count;
            }

            if (next >= identifiers.size())
                step = 4;
            break;

        case 4:
            step = 5;
            break;

        default:
            device->setStatus (DEVICE_READY);

            if (readMode)
                device->setSynced (true);
            else
                device->setUpdated (true);

            return false;
    }

    setProgress (count, total);
    return true;
}

void DunlinSyncJobV010000::transfer (int identifier)
{
    if (readMode)
    {
        send (Handler::CreateMessage ((unsigned char) identifier, 0, true), {});
        device->setStatus (WAITING_DEVICE_ANSWER);
        return;
    }

    const auto value = (int) device->getGuiElementVal (0, identifier, false);
    send (Handler::CreateMessage ((unsigned char) identifier, (unsigned char) value, false), {});
}

void DunlinSyncJobV010000::cancelled()
{
    if (device == nullptr)
        return;

    if (readMode)
        device->setSynced (false);
    else
        device->setUpdated (false);

    device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
