#include "SiskinSyncJob.h"
#include "SiskinSyncCodes.h"
#include "tabledriven/KnownValues.h"
#include "tabledriven/TransferEnd.h"

namespace Solvane
{
SiskinSyncJob::SiskinSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, Siskin::ParameterState* stateToUse, bool read,
                              Writes writesToUse)
    : WorkerJob (environmentToUse, deviceToUse), state (stateToUse), writes (std::move (writesToUse)), readDirection (read)
{
}

void SiskinSyncJob::restart (bool read)
{
    readDirection = read;
    phase = 0;
    waiting = false;
    position = 0;
    progressCounter = 0;
    waitTicks = 0;
    givenUp = 0;
    leftOut = 0;
    missed.clear();
}

void SiskinSyncJob::answerArrived (std::uint8_t command, const std::uint8_t* payload, int length) noexcept
{
    if (! waiting || awaited.empty() || command != awaited[0] || length < juce::jmax ((int) awaited.size() - 1, awaitedLength))
        return;

    for (size_t i = 1; i < awaited.size(); ++i)
        if (payload[i - 1] != awaited[i])
            return;

    waiting = false;
}

void SiskinSyncJob::sendEntry (Siskin::Parameter entry, const juce::String& text)
{
    const auto message = Siskin::makeParamCommand (entry, state, readDirection);
    lastMessage.assign (message.getRawData(), message.getRawData() + message.getRawDataSize());

    // The command follows F0 and the seven header bytes; a wide value's message has no address.
    constexpr size_t commandIndex = 8;
    const auto& row = Siskin::CommandTable[(int) entry];
    size_t address = 0;
    while (address < (row.payloadCount & 0xff) && row.payload[address].kind == TableDriven::Constant)
        ++address;

    awaited.clear();
    if (lastMessage.size() > commandIndex)
    {
        if (lastMessage[commandIndex] != row.command)
            address = 0;
        address = juce::jmin (address, lastMessage.size() - commandIndex - 2); // leaves F7 out
        awaited.assign (lastMessage.begin() + (long) commandIndex, lastMessage.begin() + (long) (commandIndex + 1 + address));
    }

    // A read's answer carries the message's values together: one cut short is no answer, as its values go unread.
    awaitedLength = readDirection ? (int) (row.payloadCount & 0xff) : 0;
    lastEntry = entry;
    send (message, {});
    waiting = true;
    statusText = text;
}

bool SiskinSyncJob::tick()
{
    if (waiting)
    {
        if (waitTicks++ >= giveUpAfterTicks)
        {
            // A write the controller stopped answering ends here, at the message it left unanswered: each
            // message after it would wait as long in vain.
            const auto stopped = readDirection ? juce::String() : describeStopped ("The controller stopped answering.");

            waiting = false; // given up: the next pass sends the next entry
            ++givenUp;
            notePayloadMissed (lastEntry);

            if (! readDirection)
                return TableDriven::TransferEnd::finishWrite (device, "SiskinSyncThreadV010000", stopped);
        }
        else if (waitTicks % resendEveryTicks == 0)
        {
            send (juce::MidiMessage (lastMessage.data(), (int) lastMessage.size()), "Resend Request");
        }

        return true;
    }

    const auto& list = phase == 0 ? Siskin::syncDeviceParam : Siskin::syncKnobParam;

    if (phase == 0 || phase == 1)
    {
        const auto entry = list[position++];

        // A load writes what the project holds, and never a value the controller did not report in its place.
        if (! readDirection && writes && ! writes (TableDriven::KnownValues<Siskin::SiskinTables>::carriedByCommand (entry)))
            ++leftOut;
        else
            sendEntry (entry, phase == 0 ? "Device Settings" : "Konb Settings");

        if (position >= list.size())
        {
            ++phase;
            position = 0;
            progressCounter = 0;
        }
    }
    else if (! finish())
    {
        return false;
    }

    const auto& current = phase == 1 ? Siskin::syncKnobParam : Siskin::syncDeviceParam;
    waitTicks = 0;
    setProgress (progressCounter++, (int) current.size());
    return true;
}

void SiskinSyncJob::notePayloadMissed (Siskin::Parameter entry)
{
    // The values a message carries: a pad's three, the thru switches, an axis's four, or the one.
    const auto& row = Siskin::CommandTable[(int) entry];

    for (size_t i = 0; i < (row.payloadCount & 0xff); ++i)
        if (row.payload[i].kind == TableDriven::ParameterValue)
            missed.insert (row.payload[i].value);
}

bool SiskinSyncJob::finish()
{
    // Through its last message: the log tells an ending with values missed as incomplete, not cut short.
    progress = 1.0;

    // A re-read queued during the transfer starts once it is through.
    const auto startAgain = [this]
    {
        if (! rereadQueued)
            return false;

        rereadQueued = false;
        device->setSynced (false);
        restart (true);
        return true;
    };

    if (readDirection)
    {
        SyncEnding::Shortfall shortfall;
        shortfall.unanswered = givenUp; // what went unread is the values' record's to count
        return TableDriven::TransferEnd::finishRead (device, "SiskinSyncThreadV010000", shortfall, startAgain);
    }

    juce::String shortfall;
    if (givenUp > 0)
    {
        const auto total = (int) (Siskin::syncDeviceParam.size() + Siskin::syncKnobParam.size());
        shortfall = SyncEnding::counted (getValuesMissed(), "value", "values") + " may not have reached the controller: "
                    + juce::String (givenUp) + " of " + juce::String (total) + " messages went unanswered.";
    }

    return TableDriven::TransferEnd::finishWrite (device, "SiskinSyncThreadV010000", shortfall, startAgain);
}

juce::String SiskinSyncJob::describeCancel() const
{
    if (readDirection)
        return device != nullptr ? SyncEnding::describeCancel (*device) : juce::String();

    return describeStopped ({}).trimStart();
}

juce::String SiskinSyncJob::describeStopped (const juce::String& cause) const
{
    const int devices = (int) Siskin::syncDeviceParam.size();
    const int total = devices + (int) Siskin::syncKnobParam.size();
    const int sent = phase == 0 ? (int) position : phase == 1 ? devices + (int) position : total;
    const int taken = waiting ? sent - 1 : sent;

    if (sent == 0)
        return cause + " Loading stopped before any value was written: the controller keeps its own.";

    return cause + " Loading stopped at message " + juce::String (juce::jmin (taken + 1, total)) + " of " + juce::String (total)
           + ": the controller holds the values before it, not the rest of what the editor shows. "
           + SyncEnding::loadAgain (getCutCause().isNotEmpty());
}

void SiskinSyncJob::cancelled()
{
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
