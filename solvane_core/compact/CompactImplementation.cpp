#include "CompactImplementation.h"
#include "common/FirmwareFailure.h"
#include "CompactBootloaderJob.h"
#include "CompactSyncJob.h"
#include "CompactMidiHandler.h"
#include "common/SevenInEight.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::CompactMidiHandler;

    constexpr int commandByte = 5;
    constexpr int valueByte = 6;
    constexpr int productReplyBodySize = 12;
    constexpr int requestBodySize = 6;
    constexpr int reportMinBodySize = 8;

    constexpr int firstParameter = 0x07;

    void stop (std::unique_ptr<CompactWorkerThread>& thread)
    {
        if (thread != nullptr)
        {
            thread->stop();
            thread.reset();
        }
    }

    bool isFirmwareCommand (int command) noexcept
    {
        return command >= Handler::firmwareStartCommand && command <= Handler::firmwareEndCommand;
    }
} // namespace

CompactImplementation::CompactImplementation (AppEnvironment* environmentToUse, const CompactModel& modelToUse)
    : environment (environmentToUse), model (modelToUse)
{
}

CompactImplementation::~CompactImplementation()
{
    stop (syncThread);
    stop (firmwareThread);
    stop (bootloaderThread);
    page.reset();
}

//==============================================================================
juce::String CompactImplementation::getPageName (int index)
{
    juce::Logger::writeToLog ("Creating " + model.implementationName() + " Page idx = " + juce::String (index));
    return index == 0 ? juce::String (model.pageName) : juce::String ("NoName");
}

CompactSettingsPage& CompactImplementation::getCompactPage()
{
    if (page == nullptr)
        page = createPage();

    return *page;
}

juce::Component* CompactImplementation::getPage (int index)
{
    return index == 0 ? &getCompactPage() : nullptr;
}

bool CompactImplementation::setDeviceValues (juce::ValueTree* tree)
{
    if (tree == nullptr || ! tree->isValid())
        return false;

    // A tree without a single key of this model (another model's file, a damaged one) would reset every
    // setting and write the resets to the controller: it is left alone.
    auto& settings = getCompactPage();

    if (! settings.hasStoredValues (*tree))
    {
        juce::Logger::writeToLog (model.implementationName() + " setDeviceValues: no " + model.word + " settings in the tree");
        return false;
    }

    settings.setGuiElementValues (*tree, juce::sendNotification);

    // The tree keeps what the page took: File > Load marks those values loaded, and no other.
    for (const auto& key : settings.getKeysNotTaken())
        tree->removeProperty (key, nullptr);

    return true;
}

void CompactImplementation::getDeviceValues (juce::ValueTree& tree, bool defaults)
{
    getCompactPage().getGuiElementValues (tree, defaults);

    if (defaults && model.namesDefaultTree)
        tree.setProperty ("name", "default", nullptr);
}

void CompactImplementation::enablePages (bool enabled)
{
    if (page != nullptr)
        page->setEnabled (enabled);
}

juce::var CompactImplementation::getGuiElementVal (int pageIndex, int command, bool)
{
    if (pageIndex != 0)
        return {};

    return getCompactPage().getWritableValue (command);
}

void CompactImplementation::setDefaultValues()
{
    if (page != nullptr)
        page->setGuiDefaultValues (0);
}

juce::MidiMessage CompactImplementation::getDeviceStorePrmCmd()
{
    return Handler::createMessage (model.header, Handler::storeCommand, 0, false);
}

//==============================================================================
void CompactImplementation::startTransfer (bool readMode)
{
    syncThread.reset(); // stops the previous transfer first
    syncThread = createSyncThread (readMode);

    if (auto* job = dynamic_cast<CompactSyncJob*> (&syncThread->getJob()); job != nullptr && ! readMode && page != nullptr)
    {
        job->setLeftOut (page->takeLeftOutOfLoad());
        job->setWrittenOnly (page->takeLoadedCommands());
    }

    syncThread->launch();
}

void CompactImplementation::startSync()
{
    startTransfer (true);
}

void CompactImplementation::startUpdate()
{
    startTransfer (false);
}

void CompactImplementation::stopSync()
{
    stop (syncThread);
}

void CompactImplementation::requestBootloaderMode()
{
    // The hub asks for a restart when an upload's first block goes unacknowledged. One restart per
    // upgrade: a controller that still does not take the first block afterwards would otherwise be
    // restarted, asked and sent to for ever.
    if (uploadFollowsRestart)
    {
        uploadFollowsRestart = false;
        stop (bootloaderThread);
        juce::Logger::writeToLog (model.implementationName()
                                  + " firmware update failed: the controller did not acknowledge the first block, "
                                    "even after restarting into its bootloader");

        if (device != nullptr)
        {
            device->setFirmwareFailure (FirmwareFailure::stoppedAnswering (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    bootloaderThread.reset();
    bootloaderThread = createBootloaderThread();
    bootloaderThread->launch();
}

void CompactImplementation::stopBootloaderMode()
{
    stop (bootloaderThread);
}

void CompactImplementation::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::createMessage (model.header, Handler::productInformationCommand, 0, true),
                                        "Product Info Request");
}

void CompactImplementation::startFirmwareUpdate (const juce::String& path)
{
    // An upload that a restart into the bootloader led to; the restart job has done its part.
    auto* restart = bootloaderThread != nullptr ? dynamic_cast<CompactBootloaderJob*> (&bootloaderThread->getJob()) : nullptr;
    uploadFollowsRestart = restart != nullptr && restart->hasReachedBootloader();
    stop (bootloaderThread);

    firmwareThread.reset();
    firmwareThread = createFirmwareThread (path);
    firmwareThread->launch();
}

void CompactImplementation::stopFirmwareUpdate()
{
    stop (firmwareThread);
}

//==============================================================================
void CompactImplementation::completeAnswer (int command)
{
    if (device == nullptr)
        return;

    const auto status = device->getStatus();

    // While the sync waits, only the answer to its request moves it on: a late answer to a request
    // the hub already gave up would otherwise be taken for the next one's.
    if (status == WAITING_DEVICE_ANSWER && syncThread != nullptr)
        if (auto* job = dynamic_cast<CompactSyncJob*> (&syncThread->getJob()); job != nullptr && ! job->answers (command))
            return;

    if (status == DEVICE_SYNC_STOPPING || status == WAITING_DEVICE_ANSWER)
        device->setStatus (DEVICE_SYNCING);
}

void CompactImplementation::handleReport (int, const juce::uint8*, int)
{
}

void CompactImplementation::showKeybedNote (juce::MidiKeyboardState& keyboard, const juce::uint8* body)
{
    const int status = body[valueByte];
    const int note = body[valueByte + 1];

    // Only note-off (0x0n) and note-on (0x1n) reports carry a key; anything else is no note.
    if ((status & 0xE0) != 0 || note > 127)
        return;

    keyboard.processNextMidiEvent (juce::MidiMessage (0x80 + status, note, 127));
}

bool CompactImplementation::unpackReport (const juce::uint8* body, int size, int minimumBytes,
                                          unsigned char (&data)[reportBufferSize])
{
    const int packedLength = size - valueByte;
    const int dataLength = SevenInEight::unpackedSize (packedLength);

    // A report must hold its bytes and fit the buffer; a cut or overlong one shows nothing.
    if (packedLength > 255 || dataLength < minimumBytes || dataLength > reportBufferSize)
        return false;

    std::fill (std::begin (data), std::end (data), (unsigned char) 0);
    SevenInEight::unpack (body + valueByte, packedLength, data, reportBufferSize);
    return true;
}

void CompactImplementation::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog (model.implementationName() + " processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (! Handler::isReplyOf (model.header, body, size))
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
        handleReport (command, body, size);
        completeAnswer (command);
        return;
    }

    if (size == requestBodySize)
    {
        // The command alone in answer to a firmware message: the controller refused the chunk.
        if (device != nullptr && isFirmwareCommand (command)
            && (device->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE))
        {
            juce::Logger::writeToLog (model.implementationName() + " firmware chunk refused");
            device->setFirmwareFailure (FirmwareFailure::refused (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
            return;
        }

        completeAnswer (command);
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

        completeAnswer (command);

        if (device != nullptr && device->getStatus() == WAITING_BOOTLOADER_ANSWER)
            device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);

        return;
    }

    if (command >= firstParameter && command <= model.lastParameterCommand)
    {
        // A data byte with bit 7 set is no MIDI value: nothing to show.
        if (page != nullptr && value <= 127)
            page->showMidiValue (command, value, juce::sendNotification);

        completeAnswer (command);
        return;
    }

    // Anything else of this length acknowledges the last firmware message.
    acknowledgeFirmwareBlock (device);
}

void CompactImplementation::acknowledgeFirmwareBlock (Device* device)
{
    if (device == nullptr)
        return;

    if (device->getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);

    if (device->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
}

//==============================================================================
void CompactImplementation::saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values)
{
    if (root == nullptr)
        return;

    juce::ValueTree tree ("root");

    if (values != nullptr)
        tree = *values;
    else
        getCompactPage().getGuiElementValues (tree, false);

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
