#include "CompactFirmwareUpdateJob.h"
#include "CompactMidiHandler.h"
#include "common/FirmwareFailure.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::CompactMidiHandler;
} // namespace

CompactFirmwareUpdateJob::CompactFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                    const CompactModel& modelToUse, const juce::String& pathToUse)
    : CompactWorkerJob (environmentToUse, deviceToUse, modelToUse),
      chunk ((size_t) juce::jmax (1, modelToUse.firmwareChunkSize), 0),
      path (pathToUse)
{
}

CompactFirmwareUpdateJob::~CompactFirmwareUpdateJob() = default;

int CompactFirmwareUpdateJob::countMessages (juce::int64 fileSize, int chunkSize) noexcept
{
    // A start, then continues while more than a chunk is left after them, then an end (zeros when nothing is).
    if (fileSize <= chunkSize)
        return 2;

    const juce::int64 afterStart = fileSize - chunkSize;
    const juce::int64 continues = juce::jmax ((juce::int64) 1, (afterStart - 1) / chunkSize);
    return (int) juce::jmin ((juce::int64) 1 << 30, 2 + continues);
}

bool CompactFirmwareUpdateJob::fail (const juce::String& reason, const juce::String& forPerson)
{
    failure = reason;
    stream.reset();
    juce::Logger::writeToLog (juce::String (model.word) + "FirmwareUpdateThreadV010000 " + reason);

    if (device != nullptr)
    {
        device->setFirmwareFailure (forPerson);
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }

    return false;
}

bool CompactFirmwareUpdateJob::open()
{
    // Only an absolute path names a file; anything else is no firmware file.
    file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    if (! file.existsAsFile())
        return fail ("firmware file not found: " + path, FirmwareFailure::fileMissing (path));

    stream = std::make_unique<juce::FileInputStream> (file);

    if (stream->failedToOpen())
        return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

    // An empty file would upload a block of zeros as firmware and report success.
    if (stream->getTotalLength() <= 0)
        return fail ("firmware file is empty: " + path, FirmwareFailure::fileEmpty (path));

    chunkCount = (int) (stream->getTotalLength() / (juce::int64) chunk.size());
    fileSize = stream->getTotalLength();
    totalMessages = countMessages (fileSize, (int) chunk.size());
    device->setFirmwareBlock (0, totalMessages);
    return true;
}

bool CompactFirmwareUpdateJob::readChunk (int wanted)
{
    std::fill (chunk.begin(), chunk.end(), (unsigned char) 0);

    if (wanted <= 0)
        return true;

    // A short read means the file changed or broke under us: sending zeros in its place would corrupt the firmware.
    if (stream->read (chunk.data(), wanted) != wanted)
        return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

    return true;
}

juce::MidiMessage CompactFirmwareUpdateJob::chunkMessage (unsigned char command) const
{
    return Handler::firmwareMessage (model.header, command, chunk.data(), (int) chunk.size());
}

bool CompactFirmwareUpdateJob::tick()
{
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();

    if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        return true;

    // Any status but the upload's own means it has ended elsewhere: refused, failed or reset.
    if (status != FIRMWARE_UPDATING)
        return false;

    const int chunkSize = (int) chunk.size();
    const auto remaining = [this] { return (int) juce::jmin ((juce::int64) 1 << 30, stream->getNumBytesRemaining()); };

    switch (phase)
    {
        case 0:
            if (! open() || ! readChunk (juce::jmin (chunkSize, remaining())))
                return false;

            send (chunkMessage (Handler::firmwareStartCommand), "FW UPDATE START");
            device->setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
            phase = remaining() == 0 ? 2 : 1;
            break;

        case 1:
            if (! readChunk (juce::jmin (chunkSize, remaining())))
                return false;

            send (chunkMessage (Handler::firmwareContinueCommand), "FW UPDATE");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            phase = remaining() <= chunkSize ? 2 : 1;
            break;

        case 2:
            if (! readChunk (juce::jmin (chunkSize, remaining())))
                return false;

            send (chunkMessage (Handler::firmwareEndCommand), "FW UPDATE END");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            phase = 3;
            break;

        default:
            stream.reset();
            device->setStatus (FIRMWARE_UPDATE_DONE);
            return false;
    }

    ++count;
    device->setFirmwareBlock (count, totalMessages);

    if (model.firmwareProgressInBytes)
        setProgress (fileSize - stream->getNumBytesRemaining(), fileSize);
    else
        setProgress (count, juce::jmax (1, chunkCount));

    return true;
}

void CompactFirmwareUpdateJob::cancelled()
{
    // A cancelled upload leaves the controller with part of a firmware: the person is told so.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (count, totalMessages));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
