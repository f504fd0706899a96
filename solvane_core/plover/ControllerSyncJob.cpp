#include "ControllerSyncJob.h"
#include "PloverMessages.h"
#include "common/UserPrompts.h"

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

    if (unanswered > 0)
    {
        const int total = lastCommand - firstCommand + 1;
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Sync Incomplete",
                                                "The Plover did not answer for " + juce::String (unanswered) + " of the control's "
                                                    + juce::String (total) + " settings: they went unread, and the dialog may not show "
                                                      "what the controller holds. Open the dialog again to read them again.",
                                                "OK");
    }
    return false;
}

bool ControllerSyncJob::tick()
{
    if (ended)
        return false;

    if (device->getStatus() == DEVICE_SYNCING)
    {
        // Moved on by the hub's time-out rather than an answer: that setting went unread.
        if (nextCommand > firstCommand && device->getAnswerTimeouts() != timeoutsAtAsk)
        {
            ++unanswered;
            timeoutsAtAsk = device->getAnswerTimeouts();
        }

        if (nextCommand > lastCommand)
            return end();

        // Copied, not moved: JUCE's move assignment of a message leaks the bytes it held before.
        const auto request = Plover::Controller_request ((juce::uint8) nextCommand, control);
        lastRequest = request;
        send (lastRequest, "Controller sync");
        device->setStatus (WAITING_DEVICE_ANSWER);
        timeoutsAtAsk = device->getAnswerTimeouts();
        ++nextCommand;
        countdown = patience;
        setProgress (nextCommand - firstCommand, lastCommand - firstCommand + 1);
        return true;
    }

    if (countdown < 2)
    {
        ++unanswered; // given up: this setting and the ones after it were never asked
        unanswered += lastCommand - nextCommand + 1;
        return end();
    }

    --countdown;
    if (countdown % resendEvery == 0)
        send (lastRequest, "Resent Message");

    return true;
}
} // namespace Solvane
