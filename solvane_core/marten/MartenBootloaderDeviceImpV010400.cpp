#include "MartenBootloaderDeviceImpV010400.h"
#include "MartenFirmwareUpdateJobV010400.h"
#include "MartenMessages.h"
#include "MartenModelV010400.h"
#include "common/ModelConstants.h"
#include "common/UserPrompts.h"

#include <cstring>

namespace Solvane
{
namespace
{
    constexpr unsigned char martenHeader[] = { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40 };
} // namespace

MartenBootloaderDeviceImpV010400::MartenBootloaderDeviceImpV010400 (AppEnvironment* environmentToUse)
    : BasicBootloaderImp (environmentToUse)
{
}

MartenBootloaderDeviceImpV010400::~MartenBootloaderDeviceImpV010400()
{
    if (firmwareThread != nullptr)
        firmwareThread->stopThread (CompactWorkerThread::destroyTimeoutMs);
}

void MartenBootloaderDeviceImpV010400::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (MARTEN::ProductRequest(), "Product Info Request");
}

void MartenBootloaderDeviceImpV010400::startFirmwareUpdate (Device* deviceToUpdate)
{
    auto path = MARTEN::Firmware::FileLocation;

    if (path.isEmpty())
        path = UserPrompts::get()
                   .chooseFileToOpen ("Select a firmware file to open...", juce::File::getCurrentWorkingDirectory(), "*.bin")
                   .getFullPathName();

    if (path.isEmpty())
    {
        if (deviceToUpdate != nullptr && deviceToUpdate->getStatus() == FIRMWARE_UPDATING)
            deviceToUpdate->setStatus (DEVICE_READY); // nothing chosen: nothing is waited for
        return;
    }

    MARTEN::Firmware::FileLocation.clear();
    firmwareThread.reset();
    firmwareThread = std::make_unique<CompactWorkerThread> (
        "Firmware Update", false,
        std::make_unique<MartenFirmwareUpdateJobV010400> (environment, deviceToUpdate, martenWorkerModelV010400(), path));
    firmwareThread->launch();
}

void MartenBootloaderDeviceImpV010400::stopFirmwareUpdate()
{
    if (firmwareThread != nullptr)
    {
        firmwareThread->stopThread (CompactWorkerThread::stopTimeoutMs);
        firmwareThread.reset();
    }
}

void MartenBootloaderDeviceImpV010400::processIncomingMidi (juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (size < 8 || std::memcmp (body, martenHeader, sizeof (martenHeader)) != 0)
        return;

    const int command = body[7];

    if (device != nullptr)
    {
        const auto status = device->getStatus();

        if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        {
            device->setStatus (FIRMWARE_UPDATING);
            return;
        }
    }

    if (command == SequencerMessages::productInformation && size == 14)
    {
        juce::Logger::writeToLog ("Product Info Response");
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (body[8], body[9], body[10]), packVersion (body[11], body[12], body[13]));
        return;
    }

    if (command == SequencerMessages::bootloaderStatus && size >= 9)
    {
        if (body[8] == 0)
        {
            juce::Logger::writeToLog ("application mode");
        }
        else
        {
            juce::Logger::writeToLog ("bootloader mode");
            if (device != nullptr)
                device->setStatus (DEVICE_SETUP);
        }
    }
}
} // namespace Solvane
