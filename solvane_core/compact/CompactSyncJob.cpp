#include "CompactSyncJob.h"
#include "CompactMidiHandler.h"
#include "CompactSettingsPage.h"
#include "common/BootloaderWriteGuard.h"
#include "common/UserPrompts.h"
#include "common/SyncEnding.h"

namespace Solvane
{
namespace
{
    // The progress bar's total counts ten passes more than identifiers.
    constexpr int extraProgressSteps = 10;
} // namespace

CompactSyncJob::CompactSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, const CompactModel& modelToUse, bool read)
    : CompactWorkerJob (environmentToUse, deviceToUse, modelToUse), readMode (read)
{
    for (int code : model.syncCodes)
        if (readMode || model.isDisplayOnly == nullptr || ! model.isDisplayOnly (code))
            identifiers.push_back (code);

    if (model.secondPageCodes != nullptr)
        secondIdentifiers = *model.secondPageCodes;

    total = (int) (identifiers.size() + secondIdentifiers.size()) + extraProgressSteps;
}

bool CompactSyncJob::tick()
{
    if (device == nullptr || device->getStatus() != DEVICE_SYNCING)
        return true;

    countLostAnswer();

    switch (step)
    {
        case 0:
            if (! requestSent)
            {
                statusText = "Checking Device Status";
                bootloaderReply = 0xFF;
                ask (message (Knobwerk::CompactMidiHandler::bootloaderStatusCommand, 0, true), "BootLoader Status",
                     Knobwerk::CompactMidiHandler::bootloaderStatusCommand);
                requestSent = true;
            }
            else if (bootloaderReply == 0xFF)
            {
                // The hub's answer timeout let us continue: ask again while tries are left.
                if (--tries <= 0)
                {
                    // A write that never had its status answered has written nothing: it says so, not just ends.
                    if (! readMode)
                        SyncEnding::writeFoundSilent (*device, "Loading");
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

                // A load found it there before its first write: it ends having written nothing, and says why.
                if (! readMode)
                    BootloaderWriteGuard::report (*device, environment, "Loading", getWritesAtStart());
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
            {
                step = secondIdentifiers.empty() ? 4 : 2;
                next = 0;
            }
            break;

        case 2:
            statusText = model.secondPageStatusText;

            if (next < secondIdentifiers.size())
            {
                transferSecondPage (secondIdentifiers[next++]);
                ++count;
            }

            if (next >= secondIdentifiers.size())
                step = 4;
            break;

        case 4:
            step = 5;
            break;

        default:
            // Through its last step: the log tells an ending with values unread as incomplete, not cut short.
            progress = 1.0;
            device->setStatus (DEVICE_READY);

            if (readMode)
            {
                finishRead();
            }
            else
            {
                device->setUpdated (true);
                tellLeftOut();
            }

            return false;
    }

    setProgress (count, total);
    return true;
}

void CompactSyncJob::ask (const juce::MidiMessage& request, const juce::String& description, int command)
{
    awaitedCommand = command;
    send (request, description);
    device->setStatus (WAITING_DEVICE_ANSWER);

    // The status request has tries of its own; every other request read is lost once moved past.
    awaitingAnswer = step != 0;
    askedStep = step;
    timeoutsAtAsk = device->getAnswerTimeouts();
}

void CompactSyncJob::countLostAnswer()
{
    // Back to syncing after the hub's time-out rather than an answer: that request's value went unread.
    if (! awaitingAnswer || device->getStatus() != DEVICE_SYNCING)
        return;

    awaitingAnswer = false;
    if (device->getAnswerTimeouts() != timeoutsAtAsk)
        ++(askedStep == 2 ? unansweredSecondPage : unansweredSettings);
    else
        SyncEnding::valueRead (*device);
}

void CompactSyncJob::finishRead()
{
    SyncEnding::Shortfall shortfall;
    shortfall.unanswered = getUnanswered();
    if (unansweredSettings > 0)
        shortfall.unread.add (SyncEnding::counted (unansweredSettings, "setting", "settings"));
    if (unansweredSecondPage > 0)
        shortfall.unread.add (SyncEnding::counted (unansweredSecondPage, juce::String (model.secondPageStatusText) + " value",
                                                   juce::String (model.secondPageStatusText) + " values"));
    SyncEnding::countByRecord (shortfall, *device);

    SyncEnding::finish (*device, shortfall, "CompactSyncJob");
}

void CompactSyncJob::transfer (int identifier)
{
    if (readMode)
    {
        ask (message ((unsigned char) identifier, 0, true), {}, identifier);
        return;
    }

    // What the file did not hold is not the load's to write: the controller keeps its own.
    if (writtenOnly.has_value() && writtenOnly->count (identifier) == 0)
        return;

    // A setting the page holds no value of its list for is not written: the controller keeps its own.
    const auto held = device->getGuiElementVal (0, identifier, false);
    if (held.isVoid())
        return;

    const auto value = (int) held;

    if (model.sixteenBitValues)
        send (Knobwerk::CompactMidiHandler::createWideMessage (model.header, (unsigned char) identifier, (unsigned short) value, false), {});
    else
        send (message ((unsigned char) identifier, (unsigned char) value, false), {});
}

void CompactSyncJob::transferSecondPage (int identifier)
{
    using Handler = Knobwerk::CompactMidiHandler;
    const auto command = (unsigned char) model.secondPageCommand;

    if (readMode)
    {
        ask (Handler::createMessageOnCommand (model.header, command, (unsigned char) identifier, 0, true), {}, command);
        return;
    }

    if (writtenOnly.has_value())
        return;

    const auto held = device->getGuiElementVal (1, identifier, false);
    if (held.isVoid())
        return;

    const auto value = (int) held;
    send (Handler::createMessageOnCommand (model.header, command, (unsigned char) identifier, (unsigned char) value, false), {});
}

void CompactSyncJob::tellLeftOut()
{
    const auto message = CompactSettingsPage::describeLeftOut (model.word, leftOut);
    if (message.isEmpty())
        return;

    juce::Logger::writeToLog ("Load Project: " + message.replace ("\n\n", " ").replace ("\n", "; "));
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Load Project", message, "OK");
}

juce::String CompactSyncJob::describeCancel() const
{
    if (readMode)
        return device != nullptr ? SyncEnding::describeCancel (*device) : juce::String();

    if (count == 0)
        return "Loading stopped before any setting was written: the controller keeps its own settings.";

    // A setting written is not answered: those sent are the most the controller can have taken.
    const int settings = (int) (identifiers.size() + secondIdentifiers.size());
    if (count >= settings)
        return "Loading stopped after the last setting was sent: the controller holds at most what the editor shows. "
               "Load the project again to be sure it holds it all.";

    return "Loading stopped at setting " + juce::String (count + 1) + " of " + juce::String (settings)
           + ": the controller holds at most the settings before it, not the rest of what the editor shows. "
           + SyncEnding::loadAgain (getCutCause().isNotEmpty());
}

void CompactSyncJob::cancelled()
{
    // An answer already in counts as read, though no pass took it.
    if (device != nullptr)
        countLostAnswer();
    cancelTransfer (readMode);
}
} // namespace Solvane
