#include "CompactBootloaderJob.h"
#include "CompactMidiHandler.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::CompactMidiHandler;
    constexpr int progressSteps = 3;
} // namespace

bool CompactBootloaderJob::tick()
{
    if (device == nullptr || device->getStatus() != FIRMWARE_BOOLOADER_REQUESTED)
        return true;

    switch (step)
    {
        case 0:
            statusText = model.enterBootloaderStatusText();
            send (message (Handler::enterBootloaderCommand, 0, true), model.enterBootloaderDescription());
            step = 1;
            ++count;
            break;

        case 1:
            if (! requestSent)
            {
                send (message (Handler::bootloaderStatusCommand, 0, true), model.bootloaderPollDescription());
                bootloaderReply = 0xFF;
                device->setStatus (WAITING_BOOTLOADER_ANSWER);
                ++count;
                requestSent = true;
                break;
            }

            requestSent = false;

            if (bootloaderReply == 0)
            {
                step = 0; // still in its application: ask again
                tries = pollTries;
            }
            else if (bootloaderReply == 1)
            {
                step = 2;
                ++count;
                tries = pollTries;
            }
            else if (bootloaderReply != 0xFF)
            {
                tries = pollTries; // an answer of another kind: poll again
            }
            else if (--tries <= 0)
            {
                device->setStatus (DEVICE_RECONNECT);
                return false;
            }
            break;

        default:
            device->setStatus (FIRMWARE_UPGRADE_REQUESTED);
            return false;
    }

    setProgress (count, progressSteps);
    return true;
}

void CompactBootloaderJob::cancelled()
{
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
