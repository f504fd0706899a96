#include "ControllerSyncJob.h"
#include "PloverMessages.h"

namespace Solvane
{
ControllerSyncJob::ControllerSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, int controlNumber)
    : WorkerJob (environmentToUse, deviceToUse),
      control ((juce::uint8) (controlNumber & 0xFF))
{
}

bool ControllerSyncJob::end()
{
    device->setStatus (DEVICE_READY);
    ended = true;
    progress = 1.0;
    return false;
}

bool ControllerSyncJob::tick()
{
    if (ended)
        return false;

    if (device->getStatus() == DEVICE_SYNCING)
    {
        if (nextCommand > lastCommand)
            return end();

        // Copied, not moved: JUCE's move assignment of a message leaks the bytes it held before.
        const auto request = Plover::Controller_request ((juce::uint8) nextCommand, control);
        lastRequest = request;
        send (lastRequest, "Controller sync");
        device->setStatus (WAITING_DEVICE_ANSWER);
        ++nextCommand;
        countdown = patience;
        setProgress (nextCommand - firstCommand, lastCommand - firstCommand + 1);
        return true;
    }

    if (countdown < 2)
        return end();

    --countdown;
    if (countdown % resendEvery == 0)
        send (lastRequest, "Resent Message");

    return true;
}
} // namespace Solvane
