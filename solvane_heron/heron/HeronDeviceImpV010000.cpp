#include "HeronDeviceImpV010000.h"
#include "common/FirmwareFailure.h"
#include "HeronDeviceMapV010000.h"
#include "HeronFirmwareUpdateJob.h"
#include "HeronSyncCodes.h"
#include "HeronDescriptor.h"

namespace Solvane
{
using namespace Heron;

HeronDeviceImpV010000::HeronDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableDeviceImp (environmentToUse, "HeronDeviceImpV010000")
{
}

HeronDeviceImpV010000::~HeronDeviceImpV010000()
{
    stopWorkers();

    // The pages unregister from the state, so they go before it.
    for (auto& page : pages)
        page.reset();
}

//==============================================================================
juce::String HeronDeviceImpV010000::getPageName (int index)
{
    switch (index)
    {
        case 0: return "Device Map";
        case 1: return "Device Settings";
        default: return "NoName";
    }
}

juce::Component* HeronDeviceImpV010000::getPage (int index)
{
    if (index < 0 || index > 1)
        return nullptr;

    auto& page = pages[index];

    if (page == nullptr)
    {
        if (index == 1)
            page = std::make_unique<HeronDeviceSettingsV010000> (environment, device, &state, &reserved);
        else
            page = std::make_unique<HeronDeviceMapV010000> (environment, device, &state, &reserved);
    }

    return page.get();
}

juce::Component* HeronDeviceImpV010000::getPageIfMade (int index) const
{
    return index >= 0 && index < 2 ? pages[index].get() : nullptr;
}

HeronDeviceSettingsV010000* HeronDeviceImpV010000::getSettingsPageIfMade() const
{
    return dynamic_cast<HeronDeviceSettingsV010000*> (pages[1].get());
}

void HeronDeviceImpV010000::enablePages (bool enabled)
{
    for (auto& page : pages)
        if (page != nullptr)
            page->setEnabled (enabled);
}

//==============================================================================
void HeronDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (ProductRequest(), "Product Info Request");
}

void HeronDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    // Checked before the controller is asked to restart: it would wait in its bootloader for an
    // upload that cannot happen.
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
    const auto fault = file.existsAsFile() && file.getSize() > 0
                           ? HeronFirmwareUpdateJob::findFault (HeronFirmwareUpdateJob::parseSysExMessages (file))
                           : juce::String ("The firmware file cannot be read: " + path);

    if (fault.isNotEmpty())
    {
        juce::Logger::writeToLog ("HeronDeviceImpV010000 startFirmwareUpdate: " + fault);
        const auto why = ! file.existsAsFile() ? FirmwareFailure::fileMissing (path)
                       : file.getSize() <= 0   ? FirmwareFailure::fileEmpty (path)
                                               : FirmwareFailure::notFirmwareFor ("Heron", path, HeronFirmwareUpdateJob::whyNotFirmware (fault));
        // The upgrade ends before it began: the hub tells it, naming the controller and its port.
        if (device != nullptr)
        {
            device->setFirmwareFailure (why);
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    Heron::Firmware::FileLocation = file.getFullPathName();
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<HeronBootloaderThreadV010000> ("Heron Booloader Mode...", true, environment, device, "Heron",
                                                                        Heron::RequestBootLoaderMode());
    bootloaderThread->launch();
}

//==============================================================================
void HeronDeviceImpV010000::startTransfer (bool readDirection)
{
    syncThread.reset(); // stops the previous transfer first
    syncThread = std::make_unique<HeronSyncThreadV010000> (TableDriven::transferTitle (readDirection), true, environment, device,
                                                           &state, &reserved, readDirection, writesOfTheLoad());
    syncThread->launch();
}

std::vector<Parameter> HeronDeviceImpV010000::parametersRead() const
{
    std::vector<Parameter> read;
    for (auto entry : syncParam)
        for (auto p : carriedBy (entry))
            read.push_back (p);
    return read;
}

void HeronDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (! isHeronBody (body, size))
        return;

    // A 7-byte body has no command: it answers nothing.
    if (size > commandByte)
    {
        const auto command = body[commandByte];

        if (command == productReplyCommand && size == productReplySize)
        {
            // The hub may replace this implementation in here; the device keeps it alive until the batch is done.
            const auto version = (body[9] << 16) | (body[10] << 8) | body[11];

            if (environment != nullptr)
                environment->setDeviceFirmwareVersion (version, version);

            return;
        }

        // A group's reply gives all its values at once: they are read together, and a read cut short leaves
        // the groups it never got, or got only part of, not known.
        std::vector<Parameter> taken;
        resolveCommand (command, body + commandByte + 1, size - commandByte - 1, state, &reserved, &taken);
        markRead (command, size - commandByte - 1, taken);

        // Only the reset's own answer, which carries its result after the preset, ends the page's wait.
        if (command == factoryResetCommand && size > commandByte + 2)
            if (auto* page = getSettingsPageIfMade())
                page->processResetAnswer (body[commandByte + 2]);

        // Only the answer of the group the transfer sent lets it go on.
        answerArrived (command, body + commandByte + 1, size - commandByte - 1);
    }
}
} // namespace Solvane
