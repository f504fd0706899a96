#include "WrenDeviceImpV010000.h"
#include "WrenDeviceMidiHandlerV010000.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;

    constexpr int modelByte = 4;
    constexpr int commandByte = 5;
    constexpr int commandOnlyBodySize = 6;
    constexpr int singleValueBodySize = 7;
    constexpr int productReplyBodySize = 12;
    constexpr int reportMinBodySize = 8;

    int packVersion (const juce::uint8* bytes) { return bytes[0] << 16 | bytes[1] << 8 | bytes[2]; }

    bool isSettingsReply (int command) noexcept
    {
        return (command >= 0x07 && command <= 0x67) || command == 0x78 || (command >= 0x7A && command <= 0x7C) || command == 0x7E;
    }

    const char* const pageNames[] = { "Device Settings", "Sequencer", "Firmware Update" };
} // namespace

WrenDeviceImpV010000::WrenDeviceImpV010000 (AppEnvironment* environmentToUse)
    : environment (environmentToUse)
{
}

WrenDeviceImpV010000::~WrenDeviceImpV010000()
{
    if (syncThread != nullptr)
        syncThread->stopThread (WrenSyncThreadV010000::destroyTimeoutMs);

    syncThread.reset();
    settingsPage.reset();
    sequencerPage.reset();
    firmwarePage.reset();
}

//==============================================================================
juce::String WrenDeviceImpV010000::getPageName (int index)
{
    juce::Logger::writeToLog ("Creating WrenDeviceImpV010000 Page idx = " + juce::String (index));
    return juce::isPositiveAndBelow (index, 3) ? juce::String (pageNames[index]) : juce::String ("NoName");
}

WrenDeviceSettingsV010000& WrenDeviceImpV010000::getSettingsPage()
{
    if (settingsPage == nullptr)
        settingsPage = std::make_unique<WrenDeviceSettingsV010000> (environment, device);

    return *settingsPage;
}

juce::Component* WrenDeviceImpV010000::getPage (int index)
{
    switch (index)
    {
        case 0:
            return &getSettingsPage();

        case 1:
        case 2:
        {
            auto& page = index == 1 ? sequencerPage : firmwarePage;
            if (page == nullptr)
                page = std::make_unique<PlaceholderPage> ("Wren", pageNames[index]);
            return page.get();
        }

        default:
            return nullptr;
    }
}

void WrenDeviceImpV010000::enablePages (bool enabled)
{
    for (juce::Component* page : { (juce::Component*) settingsPage.get(), (juce::Component*) sequencerPage.get(),
                                    (juce::Component*) firmwarePage.get() })
        if (page != nullptr)
            page->setEnabled (enabled);
}

bool WrenDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    if (tree == nullptr || ! tree->isValid())
        return false;

    getSettingsPage().setGuiElementValues (*tree, juce::sendNotification);
    return true;
}

void WrenDeviceImpV010000::getDeviceValues (juce::ValueTree& tree, bool defaults)
{
    getSettingsPage().getGuiElementValues (tree, defaults);
}

juce::var WrenDeviceImpV010000::getGuiElementVal (int pageIndex, int code, bool)
{
    // Pages are not made here: a value of a page not yet shown is none.
    if (pageIndex == 0 && settingsPage != nullptr)
        return settingsPage->getValueToWrite (code);

    return {};
}

void WrenDeviceImpV010000::setDefaultValues()
{
    if (settingsPage != nullptr)
        settingsPage->setGuiDefaultValues (0);
}

juce::MidiMessage WrenDeviceImpV010000::getDeviceStorePrmCmd()
{
    return Handler::Store (false);
}

void WrenDeviceImpV010000::saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values)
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
        settings->setProperty (tree.getPropertyName (i), tree.getProperty (tree.getPropertyName (i)));

    root->setProperty ("MidiControllerSettings", juce::var (settings.get()));
    out = juce::JSON::toString (juce::var (root), false, 15);
}

//==============================================================================
void WrenDeviceImpV010000::startTransfer (bool readMode)
{
    syncThread.reset(); // stops the previous transfer first
    syncThread = std::make_unique<WrenSyncThreadV010000> (environment, device, readMode);
    syncThread->launch();
}

void WrenDeviceImpV010000::stopSync()
{
    if (syncThread != nullptr)
        syncThread->stopThread (WrenSyncThreadV010000::stopTimeoutMs);

    syncThread.reset();
}

void WrenDeviceImpV010000::requestBootloaderMode()
{
    juce::Logger::writeToLog ("WrenDeviceImpV010000: the bootloader request is not available yet");
}

void WrenDeviceImpV010000::startFirmwareUpdate (const juce::String&)
{
    juce::Logger::writeToLog ("WrenDeviceImpV010000: the firmware upload is not available yet");

    if (device != nullptr)
        device->setStatus (FIRMWARE_UPDATE_FAILED);
}

void WrenDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), "Product Info Request");
}

//==============================================================================
WrenSyncJobV010000* WrenDeviceImpV010000::currentSyncJob() const
{
    return syncThread != nullptr ? &syncThread->getSyncJob() : nullptr;
}

void WrenDeviceImpV010000::answerStep (int command)
{
    if (device == nullptr)
        return;

    const auto status = device->getStatus();

    // While the sync waits, only the answer to its request moves it on: a late answer to a request
    // the hub already gave up would otherwise be taken for the next one's.
    if (status == WAITING_DEVICE_ANSWER)
        if (auto* job = currentSyncJob(); job != nullptr && ! job->answers (command))
            return;

    if (status == WAITING_DEVICE_ANSWER || status == DEVICE_SYNC_STOPPING)
        device->setStatus (DEVICE_SYNCING);
}

void WrenDeviceImpV010000::firmwareStep()
{
    if (device == nullptr)
        return;

    if (device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);

    if (device->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
}

void WrenDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog ("WrenDeviceImpV010000 processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    // Shorter bodies carry no command; byte 3 is not examined.
    if (size < commandOnlyBodySize || body[0] != Handler::base_msg[0] || body[1] != Handler::base_msg[1]
        || body[2] != Handler::base_msg[2] || body[modelByte] != Handler::base_msg[modelByte])
        return;

    const int command = body[commandByte];

    for (int i = commandByte + 1; i < size; ++i)
        if (body[i] > 0x7F)
            return; // no data byte: nothing of it can be shown or counted

    if (size == productReplyBodySize && command == Handler::productInformationCommand)
    {
        // The application's version comes first in the reply; the hub takes the bootloader's first.
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (body + 9), packVersion (body + 6));
        return;
    }

    if (size == commandOnlyBodySize)
    {
        answerStep (command);
        return;
    }

    if (size >= reportMinBodySize)
    {
        auto* job = currentSyncJob();
        const int sequence = body[6], second = body[7];

        if (size == reportMinBodySize && command >= Handler::knobCCCommand && command <= Handler::knobRangeHighCommand)
        {
            if (settingsPage != nullptr)
                settingsPage->showKnobReply (command, sequence, second);
        }
        else if (size == 10 && command == Handler::seqInfoCommand)
        {
            // A sequence the controller cannot have, or a length beyond its steps, is refused.
            if (job != nullptr && sequence < WrenSyncJobV010000::numSequences && second <= WrenSyncJobV010000::maxSteps)
            {
                job->sequences[(size_t) sequence].answered = 1;
                job->sequences[(size_t) sequence].deviceLength = (unsigned char) second;
            }
        }
        else if (size >= 11 && command == Handler::seqStepCommand)
        {
            if (job != nullptr && sequence < WrenSyncJobV010000::numSequences && second < WrenSyncJobV010000::maxSteps)
                job->sequences[(size_t) sequence].answered = 1;
        }

        answerStep (command);
        return;
    }

    if (size != singleValueBodySize)
        return;

    const auto value = body[6];

    if (command == Handler::bootloaderStatusCommand)
    {
        if (auto* job = currentSyncJob())
            job->bootloaderReply = value;

        answerStep (command);

        if (device != nullptr && device->getStatus() == WAITING_BOOTLOADER_ANSWER)
            device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);

        return;
    }

    if (command == Handler::restoreSettingsCommand || command == Handler::restoreFactoryCommand)
    {
        // The controller changed its settings itself: read them again.
        if (device != nullptr)
            device->sync();

        return;
    }

    if (isSettingsReply (command))
    {
        // A reply before the page exists has nowhere to show.
        if (settingsPage != nullptr)
        {
            if (WrenParameterTableV010000::forSelector (command) != nullptr)
                settingsPage->updateGuiElementValWithMidiCmd (command, value, juce::sendNotification);
            else
                settingsPage->rememberUnshownValue (command, value);
        }

        answerStep (command);
        return;
    }

    firmwareStep();
}
} // namespace Solvane
