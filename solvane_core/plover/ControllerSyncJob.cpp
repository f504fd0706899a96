#include "ControllerSyncJob.h"
#include "PloverMessages.h"
#include "common/SyncEnding.h"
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

    if (unanswered == 0)
        return false;

    // The dialog's read says its ending as a sync does, but leaves the page's "synced" alone.
    const int total = lastCommand - firstCommand + 1;
    SyncEnding::Shortfall shortfall;
    shortfall.unanswered = timedOut;
    shortfall.stoppedAnswering = gaveUp;
    shortfall.unread.add (juce::String (unanswered) + " of the control's " + juce::String (total) + " settings");
    shortfall.shownIn = "The dialog";
    shortfall.readAgain = "open it again to read them again";

    const auto text = SyncEnding::describeIncomplete (*device, shortfall);
    juce::Logger::writeToLog ("ControllerSyncJob: " + text);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, SyncEnding::incompleteTitle, text, "OK");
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
            ++timedOut;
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
        gaveUp = true;
        return end();
    }

    --countdown;
    if (countdown % resendEvery == 0)
        send (lastRequest, "Resent Message");

    return true;
}
} // namespace Solvane
