#include "SequencerFirmwareUpdateJob.h"
#include "common/FirmwareFailure.h"
#include "compact/CompactFirmwareUpdateJob.h"

namespace Solvane
{
SequencerFirmwareUpdateJob::SequencerFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                        const CompactModel& modelToUse, const SequencerMessages& messagesToUse,
                                                        const juce::String& logNameToUse, const juce::String& pathToUse)
    : CompactWorkerJob (environmentToUse, deviceToUse, modelToUse), messages (messagesToUse), logName (logNameToUse), path (pathToUse)
{
    periodMs = 10; // a block goes out at most 10 ms after the answer to the one before
}

SequencerFirmwareUpdateJob::~SequencerFirmwareUpdateJob() = default;

bool SequencerFirmwareUpdateJob::fail (const juce::String& reason, const juce::String& forPerson)
{
    failure = reason;
    stream.reset();
    juce::Logger::writeToLog (logName + " " + reason);

    // The hub tells the person once the job has ended; nothing went out, so the controller stays in its
    // bootloader, ready for another try.
    if (device != nullptr)
    {
        device->setFirmwareFailure (forPerson);
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }

    return false;
}

bool SequencerFirmwareUpdateJob::readBlock (int wanted)
{
    block.assign ((size_t) wanted, 0);

    if (wanted > 0 && stream->read (block.data(), wanted) != wanted)
    {
        // A short read means the file changed under us: sending less would corrupt the firmware.
        stream.reset();
        failure = "The firmware file could not be read to its end: " + path;
        juce::Logger::writeToLog (logName + " " + failure);
        device->setFirmwareFailure (FirmwareFailure::fileUnreadable (path));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
        return false;
    }

    return true;
}

bool SequencerFirmwareUpdateJob::tick()
{
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();

    if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        return true;

    if (status != FIRMWARE_UPDATING)
        return phase == 0; // before the start the upload waits; afterwards another status ended it

    const auto remaining = [this] { return stream->getNumBytesRemaining(); };

    switch (phase)
    {
        case 0:
        {
            const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

            if (! file.existsAsFile())
                return fail ("The firmware file was not found: " + path, FirmwareFailure::fileMissing (path));

            stream = std::make_unique<juce::FileInputStream> (file);

            if (stream->failedToOpen())
                return fail ("The firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            totalBytes = stream->getTotalLength();

            if (totalBytes <= 0)
                return fail ("The firmware file is empty: " + path, FirmwareFailure::fileEmpty (path));

            // The blocks go out as the compact family's chunks do: a start, continues, an end.
            totalBlocks = CompactFirmwareUpdateJob::countMessages (totalBytes, blockSize);
            device->setFirmwareBlock (0, totalBlocks);

            if (! readBlock ((int) juce::jmin ((juce::int64) blockSize, remaining())))
                return false;

            send (messages.createSysExMessage (SequencerMessages::firmwareStart, block.data(), (int) block.size()), "FW UPDATE START");
            device->setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
            statusText = "Erasing Flash...";
            phase = remaining() > 0 ? 1 : 2;
            break;
        }

        case 1:
            if (! readBlock ((int) juce::jmin ((juce::int64) blockSize, remaining())))
                return false;

            send (messages.createSysExMessage (SequencerMessages::firmwareContinue, block.data(), (int) block.size()), "FW UPDATE");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            statusText = "Updating...";
            phase = remaining() <= blockSize ? 2 : 1;
            break;

        case 2:
            if (! readBlock ((int) juce::jmin ((juce::int64) blockSize, remaining())))
                return false;

            send (messages.createSysExMessage (SequencerMessages::firmwareEnd, block.data(), (int) block.size()), "FW UPDATE END");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            phase = 3;
            break;

        default:
            // The end message is acknowledged: the controller holds the whole file.
            stream.reset();
            progress = 1.0;
            device->setStatus (FIRMWARE_UPDATE_DONE);
            return false;
    }

    sentBytes += (juce::int64) block.size();
    device->setFirmwareBlock (++blocksSent, totalBlocks);
    progress = juce::jlimit (0.0, 1.0, (double) sentBytes / (double) juce::jmax ((juce::int64) 1, totalBytes));
    return true;
}

void SequencerFirmwareUpdateJob::cancelled()
{
    // A cancelled upload leaves the controller with part of a firmware: the person is told so.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (blocksSent, totalBlocks));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
