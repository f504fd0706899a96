#include "DunlinFirmwareUpdateJobV010000.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;
} // namespace

DunlinFirmwareUpdateJobV010000::DunlinFirmwareUpdateJobV010000 (AppEnvironment* environmentToUse, Device* deviceToUse,
                                                                const juce::String& pathToUse)
    : DunlinWorkerJobV010000 (environmentToUse, deviceToUse), path (pathToUse)
{
}

DunlinFirmwareUpdateJobV010000::~DunlinFirmwareUpdateJobV010000() = default;

bool DunlinFirmwareUpdateJobV010000::fail (const juce::String& reason)
{
    failure = reason;
    stream.reset();
    juce::Logger::writeToLog ("DunlinFirmwareUpdateThreadV010000 " + reason);

    if (device != nullptr)
        device->setStatus (FIRMWARE_UPDATE_FAILED);

    return false;
}

bool DunlinFirmwareUpdateJobV010000::open()
{
    // Only an absolute path names a file; anything else is no firmware file.
    file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    if (! file.existsAsFile())
        return fail ("firmware file not found: " + path);

    stream = std::make_unique<juce::FileInputStream> (file);

    if (stream->failedToOpen())
        return fail ("firmware file cannot be read: " + path);

    chunkCount = (int) (stream->getTotalLength() / chunkSize);
    return true;
}

bool DunlinFirmwareUpdateJobV010000::readChunk (int wanted)
{
    std::fill (std::begin (chunk), std::end (chunk), (unsigned char) 0);

    if (wanted <= 0)
        return true;

    // A short read means the file changed or broke under us: sending zeros in its place would corrupt the firmware.
    if (stream->read (chunk, wanted) != wanted)
        return fail ("firmware file cannot be read: " + path);

    return true;
}

bool DunlinFirmwareUpdateJobV010000::tick()
{
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();

    if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        return true;

    // Any status but the upload's own means it has ended elsewhere: refused, failed or reset.
    if (status != FIRMWARE_UPDATING)
        return false;

    const auto remaining = [this] { return (int) juce::jmin ((juce::int64) 1 << 30, stream->getNumBytesRemaining()); };

    switch (phase)
    {
        case 0:
            if (! open() || ! readChunk (juce::jmin (chunkSize, remaining())))
                return false;

            send (Handler::FirmwareUpdateStart (chunk, chunkSize), "FW UPDATE START");
            device->setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
            phase = remaining() == 0 ? 2 : 1;
            break;

        case 1:
            if (! readChunk (juce::jmin (chunkSize, remaining())))
                return false;

            send (Handler::FirmwareUpdateContinue (chunk, chunkSize), "FW UPDATE");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            phase = remaining() <= chunkSize ? 2 : 1;
            break;

        case 2:
            if (! readChunk (juce::jmin (chunkSize, remaining())))
                return false;

            send (Handler::FirmwareUpdateEnd (chunk, chunkSize), "FW UPDATE END");
            device->setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
            phase = 3;
            break;

        default:
            stream.reset();
            device->setStatus (FIRMWARE_UPDATE_DONE);
            return false;
    }

    ++count;
    setProgress (count, juce::jmax (1, chunkCount));
    return true;
}

void DunlinFirmwareUpdateJobV010000::cancelled()
{
    if (device != nullptr)
        device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
