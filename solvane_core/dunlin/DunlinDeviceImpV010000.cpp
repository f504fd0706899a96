#include "DunlinDeviceImpV010000.h"
#include "DunlinDeviceMidiHandlerV010000.h"
#include "DunlinParameterTableV010000.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;
    using MidiCmd = DunlinDevSetV010000Types::DunlinDevSetV010000MidiCmd;
    using ElemType = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    constexpr int modelByte = 4;
    constexpr int commandByte = 5;
    constexpr int valueByte = 6;
    constexpr int productReplyBodySize = 12;
    constexpr int singleValueBodySize = 7;
    constexpr int requestBodySize = 6;
    constexpr int reportMinBodySize = 8;

    constexpr int keybedReport = 0x44;
    constexpr int monitorReport = 0x41;
    constexpr int firstParameter = 0x07;
    constexpr int lastParameter = 0x67;

    constexpr int monitorDataBytes = 10;

    template <typename ThreadPointer>
    void stop (ThreadPointer& thread, int timeoutMs)
    {
        if (thread != nullptr)
        {
            thread->stopThread (timeoutMs);
            thread.reset();
        }
    }

    bool isFirmwareCommand (int command) noexcept
    {
        return command >= Handler::firmwareStartCommand && command <= Handler::firmwareEndCommand;
    }

    float volts (int scaleCode, int raw)
    {
        auto v = (float) raw * 8.0f / 65535.0f;

        switch (scaleCode)
        {
            case 2: return v / 1.6f;
            case 4: return v * 0.25f;
            case 8: return v * 0.125f;
            default: return v;
        }
    }
} // namespace

DunlinDeviceImpV010000::DunlinDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

DunlinDeviceImpV010000::~DunlinDeviceImpV010000()
{
    stop (syncThread, DunlinWorkerThreadV010000::destroyTimeoutMs);
    stop (firmwareThread, DunlinWorkerThreadV010000::destroyTimeoutMs);
    stop (bootloaderThread, DunlinWorkerThreadV010000::destroyTimeoutMs);
    page.reset();
}

//==============================================================================
juce::String DunlinDeviceImpV010000::getPageName (int index)
{
    juce::Logger::writeToLog ("Creating DunlinDeviceImpV010000 Page idx = " + juce::String (index));
    return index == 0 ? "Device Status" : "NoName";
}

DunlinDeviceSettingsV010000& DunlinDeviceImpV010000::getSettingsPage()
{
    if (page == nullptr)
        page = std::make_unique<DunlinDeviceSettingsV010000> (environment, device);

    return *page;
}

juce::Component* DunlinDeviceImpV010000::getPage (int index)
{
    return index == 0 ? &getSettingsPage() : nullptr;
}

bool DunlinDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    if (tree == nullptr || ! tree->isValid())
        return false;

    // A tree without a single Dunlin key (another model's file, a damaged one) would reset every
    // setting and write the resets to the controller: it is left alone.
    bool hasOurKeys = false;
    for (const auto* p : DunlinParameterTableV010000::stored())
        hasOurKeys = hasOurKeys || tree->hasProperty (p->key);

    if (! hasOurKeys)
    {
        juce::Logger::writeToLog ("DunlinDeviceImpV010000 setDeviceValues: no Dunlin settings in the tree");
        return false;
    }

    getSettingsPage().setGuiElementValues (*tree, juce::sendNotification);
    return true;
}

void DunlinDeviceImpV010000::getDeviceValues (juce::ValueTree& tree, bool defaults)
{
    getSettingsPage().getGuiElementValues (tree, defaults);
}

void DunlinDeviceImpV010000::enablePages (bool enabled)
{
    if (page != nullptr)
        page->setEnabled (enabled);
}

juce::var DunlinDeviceImpV010000::getGuiElementVal (int pageIndex, int command, bool)
{
    if (pageIndex != 0)
        return {};

    return (int) getSettingsPage().getGuiElemMidiValue ((MidiCmd) command);
}

void DunlinDeviceImpV010000::setDefaultValues()
{
    if (page != nullptr)
        page->setGuiDefaultValues (0);
}

juce::MidiMessage DunlinDeviceImpV010000::getDeviceStorePrmCmd()
{
    return Handler::Store (false);
}

//==============================================================================
void DunlinDeviceImpV010000::startTransfer (bool readMode)
{
    syncThread.reset(); // stops the previous transfer first
    syncThread = std::make_unique<DunlinSyncThreadV010000> (environment, device, readMode);
    syncThread->launch();
}

void DunlinDeviceImpV010000::startSync()
{
    startTransfer (true);
}

void DunlinDeviceImpV010000::startUpdate()
{
    startTransfer (false);
}

void DunlinDeviceImpV010000::stopSync()
{
    stop (syncThread, DunlinWorkerThreadV010000::stopTimeoutMs);
}

void DunlinDeviceImpV010000::requestBootloaderMode()
{
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<DunlinBootloaderThreadV010000> (environment, device);
    bootloaderThread->launch();
}

void DunlinDeviceImpV010000::stopBootloaderMode()
{
    stop (bootloaderThread, DunlinWorkerThreadV010000::stopTimeoutMs);
}

void DunlinDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), "Product Info Request");
}

void DunlinDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    firmwareThread.reset();
    firmwareThread = std::make_unique<DunlinFirmwareUpdateThreadV010000> (environment, device, path, "Firmware Update");
    firmwareThread->launch();
}

void DunlinDeviceImpV010000::stopFirmwareUpdate()
{
    stop (firmwareThread, DunlinWorkerThreadV010000::stopTimeoutMs);
}

//==============================================================================
void DunlinDeviceImpV010000::completeAnswer()
{
    if (device == nullptr)
        return;

    const auto status = device->getStatus();
    if (status == DEVICE_SYNC_STOPPING || status == WAITING_DEVICE_ANSWER)
        device->setStatus (DEVICE_SYNCING);
}

void DunlinDeviceImpV010000::showKeybedNote (const juce::uint8* body)
{
    const int status = body[valueByte];
    const int note = body[valueByte + 1];

    // Only note-off (0x0n) and note-on (0x1n) reports carry a key; anything else is no note.
    if (page == nullptr || (status & 0xE0) != 0 || note > 127)
        return;

    const auto message = juce::MidiMessage (0x80 + status, note, 127);
    page->getPanel().keyboardState.processNextMidiEvent (message);
}

void DunlinDeviceImpV010000::showMonitorReport (const juce::uint8* packed, int packedLength)
{
    const int dataLength = Handler::unpackedSize (packedLength);

    // A report must hold its ten bytes and must fit the buffer; anything else shows nothing.
    if (page == nullptr || dataLength < monitorDataBytes || dataLength > monitorBufferSize)
        return;

    unsigned char data[monitorBufferSize] = {};
    Handler::sysex_to_data (packed, data, (unsigned char) packedLength);

    auto& panel = page->getPanel();
    const ElemType outputs[] = { ElemType::elemVoltageOutA, ElemType::elemVoltageOutB, ElemType::elemVoltageOutC };

    for (int i = 0; i < 3; ++i)
    {
        const int raw = (data[3 * i + 1] << 8) | data[3 * i + 2];
        panel.getSlider (outputs[i])->setValue (volts (data[3 * i], raw), juce::sendNotificationAsync);
    }

    panel.currentStep = data[9];
    panel.repaint();
}

void DunlinDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog ("DunlinDeviceImpV010000 processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    // Byte 3 is not examined: the maker's identifier and the Dunlin's model byte decide.
    if (size < 4 || body[0] != Handler::base_msg[0] || body[1] != Handler::base_msg[1]
        || body[2] != Handler::base_msg[2] || body[modelByte] != Handler::base_msg[modelByte])
        return;

    if (size < requestBodySize)
        return;

    const int command = body[commandByte];

    if (size == productReplyBodySize && command == Handler::productInformationCommand)
    {
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (body[6], body[7], body[8]),
                                                   packVersion (body[9], body[10], body[11]));
        return;
    }

    if (size >= reportMinBodySize)
    {
        if (command == keybedReport)
            showKeybedNote (body);
        else if (command == monitorReport)
            showMonitorReport (body + valueByte, size - valueByte);
        // A clock-source report (0x70) carries nothing the page shows.

        completeAnswer();
        return;
    }

    if (size == requestBodySize)
    {
        // The command alone in answer to a firmware message: the controller refused the chunk.
        if (device != nullptr && isFirmwareCommand (command)
            && (device->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE))
        {
            juce::Logger::writeToLog ("DunlinDeviceImpV010000 firmware chunk refused");
            device->setStatus (FIRMWARE_UPDATE_FAILED);
            return;
        }

        completeAnswer();
        return;
    }

    // size == 7: a single value.
    const auto value = body[valueByte];

    if (command == Handler::bootloaderStatusCommand)
    {
        if (syncThread != nullptr)
            syncThread->getJob().bootloaderReply = value;

        if (bootloaderThread != nullptr)
            bootloaderThread->getJob().bootloaderReply = value;

        completeAnswer();

        if (device != nullptr && device->getStatus() == WAITING_BOOTLOADER_ANSWER)
            device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);

        return;
    }

    if (command >= firstParameter && command <= lastParameter)
    {
        // A data byte with bit 7 set is no MIDI value: nothing to show.
        if (page != nullptr && value <= 127)
            page->updateGuiElementValWithMidiCmd ((MidiCmd) command, value, juce::sendNotification);

        completeAnswer();
        return;
    }

    // Anything else of this length acknowledges the last firmware message.
    if (device == nullptr)
        return;

    if (device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);

    if (device->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
}

//==============================================================================
void DunlinDeviceImpV010000::saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values)
{
    if (root == nullptr)
        return;

    juce::ValueTree tree ("root");

    if (values != nullptr)
        tree = *values;
    else
        getSettingsPage().getGuiElementValues (tree, false);

    juce::DynamicObject::Ptr settings (new juce::DynamicObject());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        settings->setProperty (name, tree.getProperty (name));
    }

    root->setProperty ("MidiControllerSettings", juce::var (settings.get()));
    out = juce::JSON::toString (juce::var (root), false, 15);
}
} // namespace Solvane
