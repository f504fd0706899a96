#include "SiskinBootloaderDeviceImpV010000.h"
#include "SiskinMessages.h"
#include "common/ModelConstants.h"
#include "common/UserPrompts.h"

namespace Solvane
{
namespace
{
    constexpr int headerCheckSize = 6;
    constexpr int commandByte = 7;
    constexpr int productReplySize = 14;
} // namespace

SiskinBootloaderDeviceImpV010000::SiskinBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicBootloaderImp (environmentToUse)
{
}

SiskinBootloaderDeviceImpV010000::~SiskinBootloaderDeviceImpV010000()
{
    if (uploadThread != nullptr)
        uploadThread->stopThread (WorkerThread::destroyTimeoutMs);
}

void SiskinBootloaderDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Siskin::ProductRequest(), "Product Info Request");
}

void SiskinBootloaderDeviceImpV010000::startFirmwareUpdate (Device* target)
{
    auto path = Siskin::Firmware::FileLocation;

    if (path.isEmpty())
        path = UserPrompts::get()
                   .chooseFileToOpen ("Select a firmware file to open...", juce::File::getCurrentWorkingDirectory(), "*.bin")
                   .getFullPathName();

    if (path.isEmpty())
        return;

    Siskin::Firmware::FileLocation = {};
    uploadThread.reset();
    uploadThread = std::make_unique<SiskinFirmwareUpdateThreadV010000> (environment, target != nullptr ? target : device, path);
    uploadThread->launch();
}

void SiskinBootloaderDeviceImpV010000::stopFirmwareUpdate()
{
    if (uploadThread == nullptr)
        return;

    const bool wasRunning = uploadThread->isThreadRunning();
    uploadThread->stopThread (stopUploadTimeoutMs);
    uploadThread.reset();

    // The hub stops the upload with DEVICE_INIT when the controller goes: tell the person, the firmware is half written.
    if (wasRunning && device != nullptr && device->getStatus() == DEVICE_INIT)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware",
                                                "The controller was disconnected during the firmware update. "
                                                "Connect it again and repeat the update.",
                                                "OK");
}

void SiskinBootloaderDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* data = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (size <= commandByte || ! std::equal (Siskin::SiskinTables::header, Siskin::SiskinTables::header + headerCheckSize, data))
        return;

    const auto command = data[commandByte];

    if (command == Siskin::productCommand)
    {
        if (size >= productReplySize && environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (data[8], data[9], data[10]),
                                                   packVersion (data[11], data[12], data[13]));
        return;
    }

    if (command < Siskin::firmwareStartCommand || command > Siskin::firmwareEndCommand)
        return;

    if (uploadThread != nullptr && uploadThread->isThreadRunning())
        uploadThread->processIncomingMidi (data, size);

    if (environment != nullptr)
        environment->resetRequestedCounter();
}
} // namespace Solvane
