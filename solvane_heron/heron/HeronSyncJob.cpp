#include "HeronSyncJob.h"
#include "HeronSyncCodes.h"
#include "tabledriven/TransferEnd.h"

namespace Solvane
{
HeronSyncJob::HeronSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, Heron::ParameterState* stateToUse,
                            const Heron::HeronReservedBytes* reservedToUse, bool read, Writes writesToUse)
    : WorkerJob (environmentToUse, deviceToUse), state (stateToUse), reserved (reservedToUse), writes (std::move (writesToUse)),
      readDirection (read)
{
    statusText = "Device Settings";
}

void HeronSyncJob::answerArrived (std::uint8_t command, const std::uint8_t* payload, int length) noexcept
{
    if (! waiting || command != awaitedCommand || length < juce::jmax (1, awaitedLength) || payload[0] != awaitedIndex)
        return;

    waiting = false;
}

bool HeronSyncJob::tick()
{
    const auto total = (int) Heron::syncParam.size();

    if (waiting)
    {
        if (waitTicks++ >= giveUpAfterTicks)
        {
            // A write the controller stopped answering ends here, at the group it left unanswered: each
            // group after it would wait as long in vain.
            const auto stopped = readDirection ? juce::String() : describeStopped ("The controller stopped answering.");

            waiting = false; // given up: the next pass sends the next group
            ++givenUp;

            if (! readDirection)
                return TableDriven::TransferEnd::finishWrite (device, "HeronSyncThreadV010000", stopped);
        }
        else if (waitTicks % resendEveryTicks == 0)
        {
            send (juce::MidiMessage (lastMessage.data(), (int) lastMessage.size()), "Resend Request");
        }

        return true;
    }

    if (finished)
    {
        setProgress (total, total);
        return finish();
    }

    const auto parameter = Heron::syncParam[position];

    // A load writes the groups the project holds, and never one carrying a value the controller did not report.
    if (! readDirection && writes && ! writes (Heron::carriedBy (parameter)))
    {
        ++leftOut;
        finished = ++position >= Heron::syncParam.size();
        return true;
    }

    const auto message = Heron::makeParamCommand (parameter, state, readDirection, reserved);
    lastMessage.assign (message.getRawData(), message.getRawData() + message.getRawDataSize());

    // Every group list starts with the control's index; a read's answer carries the whole list.
    const auto& row = Heron::CommandTable[(int) parameter];
    awaitedCommand = row.command;
    awaitedIndex = row.payload != nullptr ? (std::uint8_t) row.payload[0].value : 0;
    awaitedLength = readDirection ? (int) (row.payloadCount & 0xff) : 1;
    send (message, {});
    waiting = true;
    statusText = "Device Settings";
    setProgress (sent++, total);
    finished = ++position >= Heron::syncParam.size();
    waitTicks = 0;
    return true;
}

bool HeronSyncJob::finish()
{
    if (readDirection)
    {
        SyncEnding::Shortfall shortfall;
        shortfall.unanswered = givenUp; // what went unread is the values' record's to count
        return TableDriven::TransferEnd::finishRead (device, "HeronSyncThreadV010000", shortfall);
    }

    juce::String shortfall;
    if (givenUp > 0)
        shortfall = juce::String (givenUp) + " of " + juce::String ((int) Heron::syncParam.size()) + " groups may not have reached the controller.";

    return TableDriven::TransferEnd::finishWrite (device, "HeronSyncThreadV010000", shortfall);
}

juce::String HeronSyncJob::describeCancel() const
{
    if (readDirection)
        return device != nullptr ? SyncEnding::describeCancel (*device) : juce::String();

    return describeStopped ({}).trimStart();
}

juce::String HeronSyncJob::describeStopped (const juce::String& cause) const
{
    const int total = (int) Heron::syncParam.size();
    if (sent == 0)
        return cause + " Loading stopped before any group was written: the controller keeps its own.";

    const int taken = waiting ? sent - 1 : sent;
    return cause + " Loading stopped at group " + juce::String (juce::jmin (taken + 1, total)) + " of " + juce::String (total)
           + ": the controller holds the groups before it, not the rest of what the editor shows. "
           + SyncEnding::loadAgain (getCutCause().isNotEmpty());
}

void HeronSyncJob::cancelled()
{
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
