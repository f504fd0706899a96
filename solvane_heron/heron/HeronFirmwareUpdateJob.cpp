/*
 * Loads a firmware file and sends its SysEx messages one at a time, driven by tick and by the
 * controller's answers. The first tick reads and checks the file and, if it passes, already sends
 * the first message. Each send sets waiting, which holds tick back until processIncomingMidi
 * clears it. Success and failure both set over, after which tick returns false and answers are
 * ignored; the outcome and the block count are left on the device.
 */
#include "HeronFirmwareUpdateJob.h"
#include "HeronMessages.h"
#include "common/FirmwareFailure.h"

namespace Solvane
{
HeronFirmwareUpdateJob::HeronFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse, const juce::String& pathToUse)
    : WorkerJob (environmentToUse, deviceToUse), path (pathToUse)
{
    statusText = "Firmware Update";
}

std::vector<juce::MidiMessage> HeronFirmwareUpdateJob::parseSysExMessages (const std::uint8_t* data, size_t size)
{
    // The bytes 12 F0 01 02 F7 F7 F0 05 give one message, F0 01 02 F7: the 12 and the second F7
    // lie outside a message, and the last F0 is never closed.
    std::vector<juce::MidiMessage> result;
    std::vector<std::uint8_t> buffer;
    bool inside = false;

    for (size_t i = 0; data != nullptr && i < size; ++i)
    {
        const auto b = data[i];

        if (b == 0xF0)
        {
            // Not cleared: an F0 inside an unclosed message stays in it.
            buffer.push_back (b);
            inside = true;
        }
        else if (b == 0xF7)
        {
            if (! inside)
                continue;

            buffer.push_back (b);
            // MidiMessage copies the bytes, so the buffer can be cleared and used for the next
            // message.
            result.emplace_back (buffer.data(), (int) buffer.size(), 0.0);
            buffer.clear();
            inside = false;
        }
        else if (inside)
        {
            buffer.push_back (b);
        }
    }

    return result;
}

std::vector<juce::MidiMessage> HeronFirmwareUpdateJob::parseSysExMessages (const juce::File& file)
{
    juce::MemoryBlock block;

    // An unreadable or empty file gives an empty list, which findFault reports as holding no
    // complete message.
    if (! file.existsAsFile() || file.getSize() <= 0 || ! file.loadFileAsData (block))
        return {};

    return parseSysExMessages (static_cast<const std::uint8_t*> (block.getData()), block.getSize());
}

juce::String HeronFirmwareUpdateJob::findFault (const std::vector<juce::MidiMessage>& list)
{
    if (list.empty())
        return "The firmware file holds no complete SysEx message.";

    for (size_t m = 0; m < list.size(); ++m)
    {
        // The loop leaves out the first and last byte, the F0 and F7 themselves. A second F0 kept
        // by the parser is caught here, so F0 01 F0 02 F7 counts as damaged.
        const auto* raw = list[m].getRawData();
        const auto size = list[m].getRawDataSize();

        // A status byte between F0 and F7 is no SysEx a controller could take.
        for (int i = 1; i < size - 1; ++i)
            if (raw[i] > 0x7F)
                return "Message " + juce::String ((int) m + 1) + " of the firmware file is damaged.";
    }

    return {};
}

// Ends the job for good; the result is always false so that tick can return it directly.
bool HeronFirmwareUpdateJob::fail (const juce::String& reason, const juce::String& forPerson)
{
    failure = reason;
    over = true;
    juce::Logger::writeToLog ("HeronFirmwareUpdateThreadV010000: " + reason);

    // The hub tells the person, once, when it sees the failure.
    if (device != nullptr)
    {
        device->setFirmwareFailure (forPerson);
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }

    return false;
}

// "Message 2 of the firmware file is damaged." becomes "message 2 of the firmware file is
// damaged", ready to stand inside a longer sentence.
juce::String HeronFirmwareUpdateJob::whyNotFirmware (const juce::String& fault)
{
    // The fault as a clause: "the firmware file holds no complete SysEx message".
    return fault.substring (0, 1).toLowerCase() + fault.substring (1).trimCharactersAtEnd (".");
}

bool HeronFirmwareUpdateJob::tick()
{
    if (over)
        return false;

    // The job stays alive without sending; only an answer, or the end of the job from outside,
    // gets it past this point.
    if (waiting)
        return true;

    if (! started)
    {
        started = true;
        // juce::File expects an absolute path, so any other path becomes an empty File and is
        // reported as missing.
        const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

        if (! file.existsAsFile())
            return fail ("The firmware file cannot be read: " + path, FirmwareFailure::fileMissing (path));

        if (file.getSize() <= 0)
            return fail ("The firmware file cannot be read: " + path, FirmwareFailure::fileEmpty (path));

        messages = parseSysExMessages (file);
        // An empty list is a fault too, so past this check there is at least one message to send.
        const auto fault = findFault (messages);

        if (fault.isNotEmpty())
            return fail (fault, FirmwareFailure::notFirmwareFor ("Heron", path, whyNotFirmware (fault)));

        if (device != nullptr)
            device->setFirmwareBlock (0, (int) messages.size());
    }

    // Reached only after the last message has been answered, because the waiting test above comes
    // first. With three messages, the third send sets finished and the tick after its answer
    // reports success.
    if (finished)
    {
        over = true;
        setProgress (sent, (int) messages.size());

        if (device != nullptr)
            device->setStatus (FIRMWARE_UPDATE_DONE);

        return false;
    }

    const auto total = (int) messages.size();
    // sent counts the messages gone out and is also the index of the next one, so it is raised
    // after the send. It cannot run past the list: finished is set as soon as it equals total.
    send (messages[(size_t) sent], "FW UPDATE " + juce::String (sent + 1) + "/" + juce::String (total));
    ++sent;
    waiting = true;
    finished = sent >= total;

    if (device != nullptr)
    {
        device->setFirmwareBlock (sent, total);
        device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
    }

    setProgress (sent, total);
    return true;
}

void HeronFirmwareUpdateJob::processIncomingMidi (const std::uint8_t* data, int length)
{
    // Only a Heron message that arrives while one is awaited counts, so a second answer to the
    // same message does not release another send.
    if (over || ! waiting || ! Heron::isHeronBody (data, length))
        return;

    // The product reply is no answer to a firmware message.
    if (length > Heron::commandByte && data[Heron::commandByte] == Heron::productReplyCommand)
        return;

    waiting = false;

    // Each answer restarts the hub's response time, so it bounds one message, not the whole upload.
    if (environment != nullptr)
        environment->resetRequestedCounter();

    if (device != nullptr)
        device->setStatus (FIRMWARE_UPDATING);
}

void HeronFirmwareUpdateJob::cancelled()
{
    // A cancelled upload leaves the controller with part of a firmware: the person is told so.
    if (device != nullptr && ! over)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (sent, (int) messages.size()));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
