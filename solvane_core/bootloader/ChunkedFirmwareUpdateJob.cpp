/*
 * Runs a firmware upload as a sequence of stages driven from two sides. tick() sends at most one
 * chunk a pass and sets waiting; processIncomingMidi() clears it when an answer comes, and until
 * then tick() sends nothing. The stage names the message due next, so it moves on as soon as a
 * chunk is sent, before its answer. Either side can end the upload through fail(), and once the
 * stage is over both ignore further calls.
 */
#include "ChunkedFirmwareUpdateJob.h"
#include "common/FirmwareFailure.h"

namespace Solvane
{
ChunkedFirmwareUpdateJob::ChunkedFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse, const Format& formatToUse,
                                                    const juce::String& pathToUse)
    : WorkerJob (environmentToUse, deviceToUse), format (formatToUse), path (pathToUse), chunk ((size_t) formatToUse.chunkSize)
{
    statusText = "Firmware Update";
}

ChunkedFirmwareUpdateJob::~ChunkedFirmwareUpdateJob() = default;

// Has to agree with the stage changes in tick(), or the block count shown to the person would not
// end at its total.
int ChunkedFirmwareUpdateJob::countMessages (juce::int64 fileSize, int chunkSize) noexcept
{
    // The first and the last message always go; between them one per chunk while more than a chunk remains.
    const juce::int64 afterFirst = juce::jmax ((juce::int64) 0, fileSize - chunkSize);
    // With chunks of 100, 250 bytes take 3 messages: 100, 100, 50. 150 bytes also take 3: 100, 50
    // and an empty end. The minus one leaves a last full chunk to the end command: 300 bytes make
    // 3 messages, not 4.
    const juce::int64 middle = afterFirst > 0 ? juce::jmax ((juce::int64) 1, (afterFirst - 1) / chunkSize) : 0;
    // Limited before the cast so that a huge file cannot overflow the int.
    return (int) juce::jmin ((juce::int64) 1 << 30, 2 + middle);
}

// Returns false in every case, so that tick() can return the result directly and stop.
bool ChunkedFirmwareUpdateJob::fail (const juce::String& reason, const juce::String& forPerson)
{
    failure = reason;
    stream.reset();
    stage = Stage::over;
    juce::Logger::writeToLog (juce::String (format.logName) + " " + reason);

    if (device != nullptr)
    {
        // The text goes in before the status, so that it is in place for whoever acts on the
        // status.
        device->setFirmwareFailure (forPerson);
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }

    return false;
}

int ChunkedFirmwareUpdateJob::readChunk()
{
    // Asks for no more than is left, so the last chunk may be short; 0 means that nothing is left.
    const auto wanted = (int) juce::jmin ((juce::int64) format.chunkSize, stream->getNumBytesRemaining());
    return wanted > 0 ? stream->read (chunk.data(), wanted) : 0;
}

void ChunkedFirmwareUpdateJob::sendChunk (std::uint8_t command, int length, const juce::String& description)
{
    // The length is passed as 16 bits, so a format's chunk size must not exceed 65535.
    send (format.createMessage (command, chunk.data(), (std::uint16_t) length), description);

    ++chunksSent;

    if (device != nullptr)
    {
        device->setFirmwareBlock (chunksSent, totalMessages);
        device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
    }

    bytesSent += length;
    waiting = true;
}

void ChunkedFirmwareUpdateJob::updateProgress()
{
    if (format.progress == Progress::bytes)
        progress = totalBytes > 0 ? (double) bytesSent / (double) totalBytes : 0.0;
    else
        setProgress (chunksSent, totalMessages);
}

bool ChunkedFirmwareUpdateJob::tick()
{
    if (stage == Stage::over)
        return false;

    // Tested before the stage, so Stage::done is reached only after the end chunk was answered.
    if (waiting)
        return true;

    switch (stage)
    {
        case Stage::start:
        {
            // Only an absolute path names a file; anything else is no firmware file.
            const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

            if (! file.existsAsFile())
                return fail ("firmware file not found: " + path, FirmwareFailure::fileMissing (path));

            if (file.getSize() <= 0)
                return fail ("firmware file is empty: " + path, FirmwareFailure::fileEmpty (path));

            stream = std::make_unique<juce::FileInputStream> (file);

            if (stream->failedToOpen())
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            totalBytes = stream->getTotalLength();
            totalMessages = countMessages (totalBytes, format.chunkSize);

            if (device != nullptr)
                device->setFirmwareBlock (0, totalMessages);

            const int length = readChunk();

            if (length < 0)
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            sendChunk (format.startCommand, length, "FW UPDATE START");
            // Any remainder goes to the continue command first, even one smaller than a chunk;
            // countMessages() counts on this.
            stage = stream->getNumBytesRemaining() > 0 ? Stage::more : Stage::end;
            break;
        }

        case Stage::more:
        {
            const int length = readChunk();

            // This stage is entered only with bytes left, so reading nothing is a failure here,
            // while the end stage accepts it.
            if (length <= 0)
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            sendChunk (format.continueCommand, length, "FW UPDATE");
            // A remainder of exactly one chunk already belongs to the end command.
            stage = stream->getNumBytesRemaining() <= format.chunkSize ? Stage::end : Stage::more;
            break;
        }

        case Stage::end:
        {
            const int length = readChunk();

            if (length < 0)
                return fail ("firmware file cannot be read: " + path, FirmwareFailure::fileUnreadable (path));

            sendChunk (format.endCommand, length, "FW UPDATE END");
            stage = Stage::done;
            break;
        }

        case Stage::done:
            stream.reset();
            stage = Stage::over;

            // Said done once, when the end was acknowledged, unless the hub has not yet seen it.
            if (device != nullptr && device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
                device->setStatus (FIRMWARE_UPDATE_DONE);

            return false;

        case Stage::over:
            return false;
    }

    updateProgress();
    return true;
}

void ChunkedFirmwareUpdateJob::processIncomingMidi (const std::uint8_t* data, int length)
{
    if (stage == Stage::over)
        return;

    // Byte 8 exists only from a length of 9 on; a shorter answer counts as an acknowledgement.
    if (data != nullptr && length >= 9 && data[8] == 0)
    {
        // waiting stays set here, which does no harm because tick() tests for Stage::over first.
        fail ("firmware chunk refused by the controller", FirmwareFailure::refused (chunksSent, totalMessages));
        return;
    }

    // The end chunk taken: the bootloader may restart into the new firmware at once, leaving before the next pass.
    if (stage == Stage::done && device != nullptr && device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
        device->setStatus (FIRMWARE_UPDATE_DONE);

    // Only releases the next chunk; the following tick() sends it.
    waiting = false;
}

// Once the stage is over the device already has its final status, which must not be overwritten.
void ChunkedFirmwareUpdateJob::cancelled()
{
    // A cancelled upload leaves the controller with part of a firmware: the person is told so.
    if (device != nullptr && stage != Stage::over)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (chunksSent, totalMessages));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
