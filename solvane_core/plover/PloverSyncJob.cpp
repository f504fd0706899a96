/*
 * Runs the transfer as a state machine that tick advances by at most one step per pass. Stage 0
 * asks for the bootloader status, stages 1 to 3 walk the settings, controller and Trackloom lists,
 * stage 4 walks the tracks, and stage 5 finishes. The device status is the gate: sendRequest sets
 * it to waiting, and no further step runs until it is back at DEVICE_SYNCING, set from outside or
 * by tick when it gives up. Codes given up are gathered in missed, which decides how finish
 * reports the ending.
 */
#include "PloverSyncJob.h"
#include "PloverMessages.h"
#include "PloverSyncCodes.h"
#include "common/BootloaderWriteGuard.h"
#include "common/SyncEnding.h"
#include "common/UserPrompts.h"

#include <array>

namespace Solvane
{
using namespace Plover;

PloverSyncJob::PloverSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, PloverState& stateToUse, bool read, Writes writesToUse)
    : WorkerJob (environmentToUse, deviceToUse), state (stateToUse), readMode (read), writes (std::move (writesToUse))
{
}

void PloverSyncJob::sendRequest (const juce::MidiMessage& m, const juce::String& description, int code)
{
    send (m, description);
    // Kept so that tick can repeat the very same message while the answer is outstanding.
    lastMessage = m;

    // In write mode only the status request waits for an answer. Value messages leave the device
    // status alone, so the next pass goes straight on to the next code.
    if (readMode || code == statusCode)
    {
        device->setStatus (WAITING_DEVICE_ANSWER);
        waiting = true;
        answered = false;
        pendingCode = code;
    }
}

bool PloverSyncJob::answerArrived (int code) noexcept
{
    // The pendingCode outlives its request, so the waiting flag must be tested too. Otherwise an
    // answer coming after the request was given up would still match.
    if (! waiting || answered || code != pendingCode)
        return false;

    answered = true;
    return true;
}

void PloverSyncJob::noteUnanswered()
{
    // The status request has code -1 and is kept out, since its failures are counted by triesLeft.
    // As missed is a set, a code noted twice counts once.
    if (pendingCode >= 0)
        missed.insert (pendingCode);
}

bool PloverSyncJob::tick()
{
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();

    // The counter goes up on each waiting pass: the fifth sees 4 and resends, and the 31st takes
    // it past 30 and gives up, about 3.1 seconds at 100 ms a pass.
    if (status == WAITING_DEVICE_ANSWER)
    {
        // From the fifth waiting pass on the request goes again on every pass.
        if (waitTicks++ >= resendAfterTicks)
            send (lastMessage, "Resend Request");

        // Nobody moves the sync on (the hub's own count never ran out): the request is given up.
        if (waitTicks > giveUpAfterTicks)
        {
            // With 0xFF in place, stepStatus takes the next pass as a failed try. In later stages
            // the code is recorded as missed and the walk moves on to the next one.
            if (stage == 0)
                statusReply = 0xFF;
            else
                noteUnanswered();
            waiting = false;
            device->setStatus (DEVICE_SYNCING);
        }
        return true;
    }

    if (status != DEVICE_SYNCING)
    {
        // The controller went (the hub set it up again or dropped it): the sync cannot go on.
        if (status == DEVICE_INIT || status == DEVICE_SETUP || status == DEVICE_RECONNECT)
        {
            juce::Logger::writeToLog ("PloverSyncThreadV010000: the controller went during the sync");
            device->setSynced (false);
            waiting = false;
            return false;
        }
        // Any other status just idles: the job stays alive and sends nothing until the device is
        // syncing again.
        return true;
    }

    // Back to syncing while a value request waited and no answer came: the hub gave it up.
    if (waiting && stage > 0 && ! answered)
        noteUnanswered();
    // Cleared before the step runs, because the step may send a new request and set it again.
    waiting = false;

    bool goOn = true;
    switch (stage)
    {
        case 0: goOn = stepStatus(); break;
        case 1: goOn = stepList (settingsSyncCodeV010000, deviceSettingsPage); break;
        case 2: goOn = stepList (controllerSyncCodeV010000, controllerPage); break;
        case 3: goOn = stepList (trackloomSyncCodeV010000, trackloomPage); break;
        case 4: goOn = stepTracks(); break;
        // Stage 5 is reached one pass after the last track code was handled, so a last read
        // request gets its waiting time before the ending is judged.
        default: return finish();
    }

    setProgress (count, totalEntries);
    return goOn;
}

bool PloverSyncJob::stepStatus()
{
    // The check takes two visits: the first sends the request, and the second, once the wait is
    // over, judges statusReply. 0xFF stands for no reply, so it is set before each request to keep
    // an older reply from being taken for the new one.
    if (! statusOutstanding)
    {
        statusText = "Checking Device Status";
        statusReply = 0xFF;
        statusOutstanding = true;
        waitTicks = 0;
        sendRequest (BootLoaderStatus(), "BootLoader Status", statusCode);
        return true;
    }

    statusOutstanding = false;
    waitTicks = 0;

    if (statusReply == 0xFF)
    {
        // With three tries, the first two silent ones return true and the next pass asks again;
        // the third brings the count to 0 and ends the job.
        if (--triesLeft <= 0)
        {
            juce::Logger::writeToLog ("PloverSyncThreadV010000: no answer to the status request");
            // A write that never had its status answered has written nothing: it says so, not just ends.
            if (! readMode)
                SyncEnding::writeFoundSilent (*device, "Loading");
            device->setStatus (DEVICE_RECONNECT);
            return false;
        }
        return true;
    }

    // Only a reply of 0 opens the value stages. Any other value except 0xFF is treated as the
    // bootloader and ends the job before a value is sent.
    if (statusReply == 0)
    {
        device->setGlobalStatus (DEVICE_MODE_APPLICATION);
        triesLeft = statusTries;
        stage = 1;
        cursor = 0;
        return true;
    }

    device->setStatus (DEVICE_IN_BOOTLOADER);
    device->setGlobalStatus (DEVICE_MODE_BOOTLOADER);

    // A load found it there before its first write: it ends having written nothing, and says why.
    if (! readMode)
        BootloaderWriteGuard::report (*device, environment, "Loading", getWritesAtStart());
    return false;
}

bool PloverSyncJob::stepList (const std::vector<int>& codes, int page)
{
    // Indexed by stage, so this step may only run in stages 1 to 3; the empty first entry fills
    // the place of stage 0.
    static const char* const texts[] = { "", "Syncing Device Settings", "Syncing Controller", "Syncing TrackLoom" };
    statusText = texts[stage];

    // Covers a list that is empty from the start; otherwise the check at the end has already moved
    // on to the next stage.
    if (cursor >= codes.size())
    {
        waitTicks = 0;
        ++stage;
        cursor = 0;
        return true;
    }

    const int code = codes[cursor++];
    juce::ignoreUnused (page);

    // A value left out still uses up its pass and is counted below, so progress reaches 37
    // whatever the filter refuses.
    if (! readMode && writes && ! writes (code))
        ++leftOut;
    else if (readMode)
        sendRequest (CreateMessage ((juce::uint8) code, 0, true), {}, code);
    else
        sendRequest (CreateMessage ((juce::uint8) code, (juce::uint8) (state.getWireValue (code) & 0x7F), false), {}, code);

    waitTicks = 0;
    ++count;

    if (cursor >= codes.size())
    {
        ++stage;
        cursor = 0;
    }
    return true;
}

bool PloverSyncJob::stepTracks()
{
    statusText = "Syncing Trackloom Track";
    const auto& codes = trackSyncCodeV010000;

    if (cursor >= codes.size())
    {
        stage = 5;
        return true;
    }

    // An entry holds both parts: 0x2A03 is command 0x2A for track index 3.
    const int entry = codes[cursor++];
    const auto command = (juce::uint8) (entry >> 8);
    const auto track = (juce::uint8) (entry & 0xFF);

    if (! readMode && writes && ! writes (entry))
    {
        ++leftOut;
    }
    else if (readMode)
    {
        sendRequest (Controller_request (command, track), {}, entry);
    }
    else if (command == controlAlpha || command == controlBeta)
    {
        // The message has a flag and one value byte, which serves both widgets. On track 1, a
        // choice of 5 goes out as 1, 1, 5; a choice of 0 with the knob at 64 goes out as 1, 0, 64,
        // the knob being read from code 0x2C11 or 0x2D11.
        const int v = state.getWireValue (entry);
        const std::array<juce::uint8, 3> data { track, (juce::uint8) (v != 0 ? 1 : 0),
                                                (juce::uint8) ((v != 0 ? v : state.getWireValue (entry + sliderOffset)) & 0x7F) };
        sendRequest (CreateMessage (command, data.data(), 3), {}, entry);
    }
    else
    {
        const std::array<juce::uint8, 2> data { track, (juce::uint8) (state.getWireValue (entry) & 0x7F) };
        sendRequest (CreateMessage (command, data.data(), 2), {}, entry);
    }

    waitTicks = 0;
    ++count;

    if (cursor >= codes.size())
        stage = 5;
    return true;
}

bool PloverSyncJob::finish()
{
    // Through its last step: the log tells an ending with values unconfirmed as incomplete, not cut short.
    progress = 1.0;
    // The device is made ready even when values were missed; whether it counts as complete is
    // settled separately below.
    device->setStatus (DEVICE_READY);

    if (readMode)
    {
        // With two codes given up, the unread text is "2 of its 37 values".
        SyncEnding::Shortfall shortfall;
        shortfall.unanswered = (int) missed.size();
        if (! missed.empty())
            shortfall.unread.add (juce::String ((int) missed.size()) + " of its " + juce::String (totalEntries) + " values");
        SyncEnding::countByRecord (shortfall, *device);
        SyncEnding::finish (*device, shortfall, "PloverSyncThreadV010000");
        return false;
    }

    if (missed.empty())
    {
        device->setUpdated (true);
        return false;
    }

    // Some values on the controller may not be the editor's: it is not "updated".
    const auto text = juce::String ((int) missed.size()) + " of " + juce::String (totalEntries)
                      + (missed.size() == 1 ? " values was not confirmed by the controller." : " values were not confirmed by the controller.");
    juce::Logger::writeToLog ("PloverSyncThreadV010000: " + text);
    device->setUpdated (false);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Loading Incomplete", text, "OK");
    return false;
}

juce::String PloverSyncJob::describeCancel() const
{
    if (readMode)
        return device != nullptr ? SyncEnding::describeCancel (*device) : juce::String();

    // At count 0 at most the status request has gone out, so no setting on the controller was
    // touched.
    if (count == 0)
        return "Loading stopped before any value was written: the controller keeps its own.";

    const int confirmed = waiting && ! answered ? count - 1 : count;
    return "Loading stopped at value " + juce::String (confirmed + 1) + " of " + juce::String (totalEntries)
           + ": the controller holds the values before it, not the rest of what the editor shows. "
           + SyncEnding::loadAgain (getCutCause().isNotEmpty());
}

void PloverSyncJob::cancelled()
{
    cancelTransfer (readMode);
}
} // namespace Solvane
