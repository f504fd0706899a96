#include "DunlinBootloaderJobV010000.h"
#include "DunlinDeviceMidiHandlerV010000.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;
    constexpr int progressSteps = 3;
} // namespace

bool DunlinBootloaderJobV010000::tick()
{
    if (device == nullptr || device->getStatus() != FIRMWARE_BOOLOADER_REQUESTED)
        return true;

    switch (step)
    {
        case 0:
            statusText = "Request Dunlin Bootloader Mode to Device";
            send (Handler::RequestBootLoaderMode(), "RequestDunlin  BootLoader Mode");
            step = 1;
            ++count;
            break;

        case 1:
            if (! requestSent)
            {
                send (Handler::BootLoaderStatus (true), "Get Dunlin BootLoader Status");
                bootloaderReply = 0xFF;
                device->setStatus (WAITING_BOOTLOADER_ANSWER);
                ++count;
                requestSent = true;
            }
            else if (bootloaderReply == 0)
            {
                step = 0; // still in its application: ask again
                requestSent = false;
            }
            else if (bootloaderReply == 1)
            {
                step = 2;
                ++count;
                requestSent = false;
            }
            else
            {
                requestSent = false;
            }
            break;

        default:
            device->setStatus (FIRMWARE_UPGRADE_REQUESTED);
            return false;
    }

    setProgress (count, progressSteps);
    return true;
}

void DunlinBootloaderJobV010000::cancelled()
{
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
