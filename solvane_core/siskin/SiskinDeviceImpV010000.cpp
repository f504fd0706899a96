#include "SiskinDeviceImpV010000.h"
#include "common/FirmwareFailure.h"
#include "SiskinCalibrationV010000.h"
#include "SiskinDeviceSettingsV010000.h"
#include "SiskinKnobSettingsV010000.h"
#include "SiskinDescriptor.h"
#include "SiskinSyncCodes.h"

namespace Solvane
{
using namespace Siskin;

namespace
{
    constexpr int headerCheckSize = 6; // byte 6 is not examined
    constexpr int commandByte = 7;
} // namespace

SiskinDeviceImpV010000::SiskinDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableDeviceImp (environmentToUse, "SiskinDeviceImpV010000")
{
}

SiskinDeviceImpV010000::~SiskinDeviceImpV010000()
{
    stopWorkers();

    // The pages unregister from the state, so they go before it.
    for (auto& page : pages)
        page.reset();
}

//==============================================================================
juce::String SiskinDeviceImpV010000::getPageName (int index)
{
    switch (index)
    {
        case 0: return "Device Settings";
        case 1: return "Knobs Settings";
        case 2: return "Calibration";
        default: return "NoName";
    }
}

juce::Component* SiskinDeviceImpV010000::getPage (int index)
{
    if (index < 0 || index > 2)
        return nullptr;

    auto& page = pages[index];

    if (page == nullptr)
    {
        SiskinSettingsPanel* panel = nullptr;

        if (index == 0)
            panel = new SiskinDeviceSettingsV010000 (environment, device, &state);
        else if (index == 1)
            panel = new SiskinKnobSettingsV010000 (environment, device, &state);
        else
            panel = new SiskinCalibrationV010000 (environment, device, &state);

        page = std::make_unique<SiskinSettingsPage> (panel);
    }

    return page.get();
}

SiskinSettingsPage* SiskinDeviceImpV010000::getPageIfMade (int index) const
{
    return index >= 0 && index < 3 ? pages[index].get() : nullptr;
}

void SiskinDeviceImpV010000::enablePages (bool enabled)
{
    for (auto& page : pages)
        if (page != nullptr)
            page->setEnabled (enabled);
}

//==============================================================================
void SiskinDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (ProductRequest(), "Product Info Request");
}

void SiskinDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    // Refused before the controller is asked to restart: it would come back to an upload that cannot happen.
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

    if (! file.existsAsFile() || file.getSize() <= 0)
    {
        juce::Logger::writeToLog ("SiskinDeviceImpV010000 startFirmwareUpdate: missing or empty firmware file: " + path);

        if (device != nullptr)
        {
            device->setFirmwareFailure (file.existsAsFile() ? FirmwareFailure::fileEmpty (path) : FirmwareFailure::fileMissing (path));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    Siskin::Firmware::FileLocation = file.getFullPathName();
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<SiskinBootloaderThreadV010000> ("Siskin Booloader Mode...", true, environment, device, "Siskin",
                                                                         Siskin::RequestBootLoaderMode());
    bootloaderThread->launch();
}

//==============================================================================
void SiskinDeviceImpV010000::startTransfer (bool readDirection)
{
    syncThread.reset(); // stops the previous transfer first
    syncThread = std::make_unique<SiskinSyncThreadV010000> (TableDriven::transferTitle (readDirection), true, environment, device,
                                                            &state, readDirection, writesOfTheLoad());
    syncThread->launch();
}

std::vector<Parameter> SiskinDeviceImpV010000::parametersRead() const
{
    std::vector<Parameter> read;
    for (const auto* list : { &syncDeviceParam, &syncKnobParam })
        for (auto entry : *list)
            for (auto p : TableDriven::KnownValues<SiskinTables>::carriedByCommand (entry))
                read.push_back (p);
    return read;
}

void SiskinDeviceImpV010000::rereadRequested()
{
    if (device == nullptr)
        return;

    const auto status = device->getStatus();

    if (status == DEVICE_READY)
    {
        device->sync();
        return;
    }

    // A transfer that runs finishes first, so a project being written is never cut short.
    if (status == DEVICE_SYNCING && syncThread != nullptr && syncThread->isThreadRunning())
        syncThread->getJob().queueReread();

    // In every other status (firmware update, bootloader, set-up) the controller's request is ignored.
}

void SiskinDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* data = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (size <= commandByte || ! std::equal (SiskinTables::header, SiskinTables::header + headerCheckSize, data))
        return;

    const auto command = data[commandByte];

    if (command == favouriteReadCommand || command == resyncCommand)
    {
        rereadRequested();
    }
    else if (command == productCommand)
    {
        if (size < productReplySize)
            return; // no versions to read: not taken as an answer either

        // The hub may replace this implementation in here; the device keeps it alive until the batch is done.
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (data[8], data[9], data[10]),
                                                   packVersion (data[11], data[12], data[13]));
    }
    else
    {
        // A message's values are read together: a read cut short, even within a message, leaves them not known.
        std::vector<Parameter> taken;
        resolveCommand (command, data + commandByte + 1, size - commandByte - 1, state, &taken);
        markRead (command, size - commandByte - 1, taken);
    }

    answerArrived (command, data + commandByte + 1, size - commandByte - 1);
}
} // namespace Solvane
