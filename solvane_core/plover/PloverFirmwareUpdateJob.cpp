/*
 * Sends a firmware file to the controller, at most one message per tick, as a state machine driven
 * by the device status. tick sends only while the status is FIRMWARE_UPDATING and then sets a
 * waiting status, so the next message goes out only once the status has been set back. The stream
 * stays open from the size message to the end message, and readChunk walks it forward. Failures
 * found by tick go through fail, which makes phase 5 final; cancelled reports straight to the
 * device.
 */
#include "PloverFirmwareUpdateJob.h"
#include "PloverMessages.h"
#include "common/FirmwareFailure.h"

namespace Solvane
{
PloverFirmwareUpdateJob::PloverFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse, const juce::String& pathToUse)
    : WorkerJob (environmentToUse, deviceToUse), path (pathToUse)
{
    statusText = "Firmware Update";
}

PloverFirmwareUpdateJob::~PloverFirmwareUpdateJob() = default;

juce::String PloverFirmwareUpdateJob::checkFile (const juce::String& path)
{
    // Only an absolute path names a file; anything else is no firmware file.
    if (! juce::File::isAbsolutePath (path))
        return "no firmware file: " + path;

    const juce::File file (path);
    if (! file.existsAsFile())
        return "firmware file not found: " + path;
    // An empty file has no first chunk to send, so it is refused before any message goes out.
    if (file.getSize() <= 0)
        return "firmware file is empty: " + path;

    // Existing is not enough: only opening the file shows whether it can be read. This stream
    // closes again on return.
    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return "firmware file cannot be read: " + path;

    return {};
}

// Call it only after checkFile has found a problem: it repeats the path, existence and size tests
// and reports whatever passes them as unreadable.
juce::String PloverFirmwareUpdateJob::personalProblem (const juce::String& path)
{
    // A relative path becomes an empty File, which does not exist, so it is reported as missing.
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

    if (! file.existsAsFile())
        return FirmwareFailure::fileMissing (path);
    if (file.getSize() <= 0)
        return FirmwareFailure::fileEmpty (path);
    return FirmwareFailure::fileUnreadable (path);
}

// Must stay in step with the phases of tick, or the progress would be wrong. With 300 bytes, 172
// remain after the start, one continue leaves 44 and the end takes them: 4 messages. 128 bytes
// give 3, the last one empty.
int PloverFirmwareUpdateJob::countMessages (juce::int64 size) noexcept
{
    // The size and the start, then the continues as the upload walks the file, then the end.
    int count = 2;
    juce::int64 left = juce::jmax ((juce::int64) 0, size - chunkSize);

    if (left > 0)
    {
        // Runs at least once: with 200 bytes, the 72 left after the start go out in a continue and
        // the end is empty.
        do
        {
            left -= juce::jmin ((juce::int64) chunkSize, left);
            ++count;
        } while (left > chunkSize && count < (1 << 30));
    }

    return count + 1;
}

// Returns false so that tick can report the failure and stop in one statement.
bool PloverFirmwareUpdateJob::fail (const juce::String& reason, const juce::String& forPerson)
{
    failure = reason;
    stream.reset();
    phase = 5;
    juce::Logger::writeToLog ("FirmwareUpdateThreadV010000 " + reason);

    if (device != nullptr)
    {
        // The text goes in before the status, so it is already there when the failed status is
        // seen.
        device->setFirmwareFailure (forPerson);
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
    return false;
}

// Gives the number of bytes put into chunk: fewer than 128 near the end of the file, 0 when
// nothing is left.
int PloverFirmwareUpdateJob::readChunk()
{
    const auto wanted = (int) juce::jmin ((juce::int64) chunkSize, stream->getNumBytesRemaining());
    return wanted > 0 ? stream->read (chunk.data(), wanted) : 0;
}

bool PloverFirmwareUpdateJob::tick()
{
    if (device == nullptr || phase == 5)
        return false;

    const auto status = device->getStatus();

    // Tested before the general status checks, since FIRMWARE_UPDATE_DONE would otherwise pass for
    // a reply still awaited and the job would not finish.
    if (phase == 4)
    {
        // Only the bootloader's acceptance of the end makes the upload a success.
        if (status == FIRMWARE_UPDATE_DONE)
        {
            phase = 5;
            progress = 1.0;
            return false;
        }
        if (status == FIRMWARE_UPDATE_FAILED)
            return fail ("the end of the firmware was refused", FirmwareFailure::refused (messagesSent, totalMessages));
        if (++endWaitTicks >= endTimeoutTicks)
            return fail ("no answer to the end of the firmware", FirmwareFailure::stoppedAnswering (messagesSent, totalMessages));
        return true;
    }

    if (status == FIRMWARE_UPDATE_FAILED)
        return fail ("a firmware message was refused", FirmwareFailure::refused (messagesSent, totalMessages));

    // The last message is not answered yet: this pass sends nothing and counts nothing.
    if (status != FIRMWARE_UPDATING)
        return true;

    switch (phase)
    {
        case 0:
        {
            const auto problem = checkFile (path);
            if (problem.isNotEmpty())
                return fail (problem, personalProblem (path));

            stream = std::make_unique<juce::FileInputStream> (juce::File (path));
            if (stream->failedToOpen())
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            const auto size = stream->getTotalLength();
            totalMessages = countMessages (size);
            device->setFirmwareBlock (0, totalMessages);
            send (Plover::SendFirmwareFileSize ((juce::uint32) size), {});
            device->setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
            phase = 1;
            break;
        }

        case 1:
        {
            const int length = readChunk();
            if (length <= 0)
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            send (Plover::FirmwareUpdateStart (chunk.data(), length), "FW UPDATE START");
            device->setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
            // Even a file that fits into the start message needs an end message, which then
            // carries no data.
            phase = stream->getNumBytesRemaining() > 0 ? 2 : 3;
            break;
        }

        case 2:
        {
            const int length = readChunk();
            if (length <= 0)
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            send (Plover::FirmwareUpdateContinue (chunk.data(), length), "FW UPDATE");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            // Up to 128 remaining bytes belong to the end message; 129 need another continue
            // first.
            phase = stream->getNumBytesRemaining() <= chunkSize ? 3 : 2;
            break;
        }

        case 3:
        {
            const int length = readChunk();
            // Zero is valid here, unlike in phases 1 and 2: the start or the last continue may
            // have used up the file.
            if (length < 0)
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            send (Plover::FirmwareUpdateEnd (chunk.data(), length), "FW UPDATE END");
            stream.reset();
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            phase = 4;
            break;
        }

        default:
            break;
    }

    // Reached only after a message went out, the size message included, so the count ends at what
    // countMessages gave.
    ++messagesSent;
    device->setFirmwareBlock (messagesSent, totalMessages);
    setProgress (messagesSent, totalMessages);
    return true;
}

// Leaves an upload in phase 5 alone, since its outcome is already set.
void PloverFirmwareUpdateJob::cancelled()
{
    // A cancelled upload leaves the controller with part of a firmware: the person is told so.
    if (device != nullptr && phase != 5)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (messagesSent, totalMessages));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
