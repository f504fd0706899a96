/*
 * Runs a controller's bootloader dialogue from the data in its row. Requests go out through the
 * environment, replies come in through handle, and the file transfer itself is done by a worker
 * thread that row.createUpload makes. The two sides meet in the device's status: the waiting
 * states mark a block without an answer, and handle moves the status on when a reply fits. The
 * row, environment and device are not owned and have to outlive the controller.
 */
#include "BootloaderModeController.h"
#include "common/FirmwareFailure.h"
#include "common/UserPrompts.h"

namespace Solvane
{
BootloaderModeController::BootloaderModeController (const BootloaderRow& rowToUse, AppEnvironment* environmentToUse)
    : row (rowToUse), environment (environmentToUse)
{
}

BootloaderModeController::~BootloaderModeController()
{
    // The worker is stopped first, before the unique_ptr destroys it.
    if (upload != nullptr)
        upload->stop();
}

void BootloaderModeController::send (const std::vector<juce::uint8>& bytes, const juce::String& description)
{
    // An empty message is skipped, so a row can leave out a request it does not need. JUCE adds
    // the F0 and F7 bytes around the data.
    if (environment != nullptr && ! bytes.empty())
        environment->sendToMidiOutputs (juce::MidiMessage::createSysExMessage (bytes.data(), (int) bytes.size()), description);
}

void BootloaderModeController::resetCounter()
{
    if (environment != nullptr)
        environment->resetRequestedCounter();
}

void BootloaderModeController::sendProductRequest()
{
    send (row.productRequest, "Product Info Request");
}

bool BootloaderModeController::isUploading() const
{
    // Without a device there is no status to read, so nothing counts as uploading.
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();
    return status == FIRMWARE_UPDATING || status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE
        || status == FIRMWARE_UPDATING_WAIT_RESPONSE;
}

void BootloaderModeController::startUpload (Device* deviceToUpdate)
{
    // A null argument falls back to the device given to setDevice; that may be null too, hence the
    // tests further down.
    if (deviceToUpdate == nullptr)
        deviceToUpdate = device;

    // The preamble goes out before the file is settled, so it is sent even if the file dialog is
    // then cancelled.
    if (! row.uploadPreamble.empty())
    {
        juce::Logger::writeToLog (juce::String (row.logName) + "::startFirmwareUpdate : sysEx to send : "
                                  + juce::String::toHexString (row.uploadPreamble.data(), (int) row.uploadPreamble.size()));
        send (row.uploadPreamble, "Request BootLoader Mode");
    }

    // The path is copied and the shared location left alone for now, so the exit for a model
    // without an upload keeps the file.
    auto path = *row.fileLocation;

    if (path.isEmpty())
        path = UserPrompts::get()
                   .chooseFileToOpen ("Select a firmware file to open...", juce::File::getCurrentWorkingDirectory(), row.filePattern)
                   .getFullPathName();

    if (path.isEmpty())
    {
        // Nothing chosen: nothing is waited for, and UPDATE can be pressed again.
        if (deviceToUpdate != nullptr && deviceToUpdate->getStatus() == FIRMWARE_UPDATING)
            deviceToUpdate->setStatus (DEVICE_READY);
        return;
    }

    if (! row.createUpload)
    {
        // The file stays handed over for a version of the application that can send it. Trying
        // again would not help, so the person is told why rather than that it failed.
        juce::Logger::writeToLog (juce::String (row.logName) + ": no firmware upload for this model");
        const auto name = deviceToUpdate != nullptr ? deviceToUpdate->getName() : juce::String ("controller");
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware",
                                                "This version of Solvane cannot upload firmware to the " + name
                                                    + " in its bootloader. Nothing was sent; the file is kept for a "
                                                      "version that can:\n" + path,
                                                "OK");
        // The page set FIRMWARE_UPDATING before calling here; without this reset isUploading would
        // stay true with no upload running.
        if (deviceToUpdate != nullptr && deviceToUpdate->getStatus() == FIRMWARE_UPDATING)
            deviceToUpdate->setStatus (DEVICE_READY);
        return;
    }

    // The location is used up here, so the next start without a new file asks for one.
    row.fileLocation->clear();
    // The old worker is destroyed before the new one is made; assignment alone would build the new
    // one while the old still existed.
    upload.reset();
    upload = row.createUpload (environment, deviceToUpdate, path);
    // createUpload may return null, in which case nothing is launched.
    if (upload != nullptr)
        upload->launch();
}

void BootloaderModeController::stopUpload()
{
    if (upload == nullptr)
        return;

    // A controller gone mid-upload is reported by the hub, which knows the block it went at.
    upload->stop();
    upload.reset();
}

// One reply passes through up to three steps: it can end a wait, be handed to the upload thread,
// and then be acted on by kind. The order matters, because the first step can change the status
// that the later ones read.
void BootloaderModeController::handle (const juce::MidiMessage& message)
{
    juce::Logger::writeToLog (juce::String (row.logName) + "::processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* data = message.getSysExData();
    const int size = message.getSysExDataSize();
    const auto reply = BootloaderReply::read (row, data, size);

    // Replies that BootloaderReply does not attribute to this row's model are dropped before they
    // can touch the status.
    if (! reply.isFromModel())
        return;

    using Kind = BootloaderReply::Kind;

    // Any message of the model acknowledges the block the upload sent last.
    if (row.answers == BootloaderAnswers::statusOnModelMessage && device != nullptr)
    {
        const auto status = device->getStatus();
        // A status other than the two waiting ones stays, so a late message cannot turn a finished
        // or failed update back into a running one.
        if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        {
            device->setStatus (FIRMWARE_UPDATING);
            if (row.answersResetCounter)
                resetCounter();
        }
    }

    // With forwardAll a product info reply is both forwarded here and handled by the switch below.
    const bool forwards = reply.kind == Kind::forward
                          || (row.answers == BootloaderAnswers::forwardAll && reply.kind == Kind::productInfo);
    if (forwards)
    {
        // The answer goes to a worker that is still running; otherwise it is dropped, though the
        // counter may still be reset.
        if (upload != nullptr && upload->isThreadRunning() && row.forwardAnswer)
            row.forwardAnswer (*upload, data, size);
        if (row.answersResetCounter)
            resetCounter();
    }

    switch (reply.kind)
    {
        case Kind::productInfo:
            juce::Logger::writeToLog ("Product Info Response");
            if (environment != nullptr)
                environment->setDeviceFirmwareVersion (reply.bootloaderVersion, reply.firmwareVersion);
            break;

        case Kind::bootloaderMode:
            juce::Logger::writeToLog ("bootloader mode");
            if (device != nullptr)
                device->setStatus (DEVICE_SETUP);
            break;

        case Kind::applicationMode:
            juce::Logger::writeToLog ("application mode");
            break;

        case Kind::sizeAccepted:
        case Kind::blockAccepted:
            if (device != nullptr && isUploading())
            {
                const auto status = device->getStatus();
                // An accepted size counts in any uploading status, an accepted block only during a
                // wait. If the first step has already ended the wait, a block reply does nothing
                // more here.
                if (reply.kind == Kind::sizeAccepted || status != FIRMWARE_UPDATING)
                {
                    device->setStatus (FIRMWARE_UPDATING);
                    resetCounter();
                }
            }
            break;

        case Kind::blockRefused:
        case Kind::uploadRefused:
            // A refusal means something only while an upload runs.
            if (device != nullptr && isUploading())
            {
                // The failure is stored before the status changes, so the reason is in place when
                // the status reads as failed.
                device->setFirmwareFailure (FirmwareFailure::refused (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
                device->setStatus (FIRMWARE_UPDATE_FAILED);
            }
            break;

        case Kind::uploadFinished:
            if (device != nullptr && isUploading())
            {
                // The status is set to done before the restart message goes out; a row with no
                // restart bytes sends nothing.
                device->setStatus (FIRMWARE_UPDATE_DONE);
                juce::Logger::writeToLog (juce::String (row.logName) + "::processIncomingMidi::RestartDeviceOnUpdate");
                send (row.restartAfterUpload, {});
            }
            break;

        case Kind::foreign:
        case Kind::other:
        // A forwarded reply was already dealt with above the switch.
        case Kind::forward:
            break;
    }
}
} // namespace Solvane
