/*
 * Joins the Wren's editor pages to the controller for one protocol version: it loads and saves
 * settings and sequences, starts the transfer and bootloader workers, and sorts the controller's
 * SysEx replies. Pages are made on first use and owned here; worker callbacks reach into them, so
 * the workers must be gone before the pages are. Replies enter at processIncomingMidi, which
 * splits them by body length. The handlers update the pages and the running job, then answerStep
 * sets the status that moves a waiting sync on. A firmware update checks the file and stores its
 * path before it asks for the bootloader.
 */
#include "WrenDeviceImpV010000.h"
#include "common/FirmwareFailure.h"
#include "WrenDeviceMidiHandlerV010000.h"
#include "WrenModelV010000.h"
#include "WrenFirmwareUpdateThreadV010000.h"
#include "compact/CompactBootloaderJob.h"
#include "compact/CompactImplementation.h"
#include "sequencer/SequencerMessages.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;

    // Offsets and sizes count the SysEx data without its F0 and F7 bytes. With the command at
    // index 5, a bare command is 6 bytes long, one value at index 6 makes 7, and two three-byte
    // versions at 6 and 9 make 12.
    constexpr int commandByte = 5;
    constexpr int commandOnlyBodySize = 6;
    constexpr int singleValueBodySize = 7;
    constexpr int productReplyBodySize = 12;
    constexpr int reportMinBodySize = 8;

    // Puts the first byte highest, so that versions compare as plain integers: 1, 0, 0 becomes
    // 0x010000, or 65536.
    int packVersion (const juce::uint8* bytes) { return bytes[0] << 16 | bytes[1] << 8 | bytes[2]; }

    bool isSettingsReply (int command) noexcept
    {
        // The gaps matter: 0x79 and 0x7D, for example, are not settings replies and fall through
        // to the later tests in handleSingleValue.
        return (command >= 0x07 && command <= 0x67) || command == 0x78 || (command >= 0x7A && command <= 0x7C) || command == 0x7E;
    }

    const char* const pageNames[] = { "Device Settings", "Sequencer", "Firmware Update" };

    // The eight programmable-knob slots, CC, channel, range low and range high each: kept beside the
    // settings, so a load restores both banks of the knobs.
    const juce::Identifier knobSlotsKey ("KnobSlots");
    // Loading adds the field index to SequencerMessages::knobCC to get the command, so the field
    // order must follow the order of those command numbers.
    constexpr int knobFields = 4;
} // namespace

WrenDeviceImpV010000::WrenDeviceImpV010000 (AppEnvironment* environmentToUse)
    : environment (environmentToUse)
{
}

WrenDeviceImpV010000::~WrenDeviceImpV010000()
{
    // Both workers are told to stop before either is destroyed, and both are destroyed before the
    // pages, since the transfer job's callbacks capture this object and call into the sequencer
    // page.
    if (syncThread != nullptr)
        syncThread->stop();

    if (bootloaderThread != nullptr)
        bootloaderThread->stop();

    bootloaderThread.reset();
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

WrenDeviceSeqV010000& WrenDeviceImpV010000::getSequencerPage()
{
    if (sequencerPage == nullptr)
    {
        sequencerPage = std::make_unique<WrenDeviceSeqV010000> (environment, device);
        // Connects the page's update request to updateSequence, which replaces any running
        // transfer with one for that sequence.
        sequencerPage->onUpdateSequence = [this] (int seq) { updateSequence (seq); };
    }

    return *sequencerPage;
}

void WrenDeviceImpV010000::init (int pageIndex)
{
    // An index of -1 stands for every page here. A sequencer page that does not exist yet is not
    // created for this.
    if ((pageIndex == 1 || pageIndex == -1) && sequencerPage != nullptr)
        sequencerPage->init();
}

juce::Component* WrenDeviceImpV010000::getPage (int index)
{
    // The caller gets a plain pointer to a page that stays owned here. An index outside 0 to 2
    // gives nullptr.
    switch (index)
    {
        case 0:
            return &getSettingsPage();

        case 1:
            return &getSequencerPage();

        case 2:
            if (firmwarePage == nullptr)
                firmwarePage = std::make_unique<WrenDeviceFWUpdatePageV010000> (environment, device);
            return firmwarePage.get();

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

    // Creates the settings page if needed, so a load works before the page was ever shown. The
    // settings go in before the knob slots, which are then set one field at a time.
    auto& settings = getSettingsPage();
    settings.setGuiElementValues (*tree, juce::sendNotification);

    // A tree without the slots (an older file) leaves them as they are.
    if (const auto* slots = tree->getProperty (knobSlotsKey).getArray(); slots != nullptr && slots->size() == WrenDeviceSettingsV010000::numKnobSlots)
        for (int slot = 0; slot < WrenDeviceSettingsV010000::numKnobSlots; ++slot)
            if (const auto* fields = (*slots)[slot].getArray(); fields != nullptr && fields->size() == knobFields)
                for (int field = 0; field < knobFields; ++field)
                    settings.showKnobReply (SequencerMessages::knobCC + field, slot, juce::jlimit (0, 127, (int) (*fields)[field]));

    // Notes the page could not take are counted and logged, but they do not make the load fail.
    const int refused = getSequencerPage().readSequences (*tree);
    if (refused > 0)
        juce::Logger::writeToLog ("WrenDeviceImpV010000 setDeviceValues: " + juce::String (refused) + " notes left out");

    return true;
}

void WrenDeviceImpV010000::getDeviceValues (juce::ValueTree& tree, bool defaults)
{
    auto& settings = getSettingsPage();
    settings.getGuiElementValues (tree, defaults);

    if (defaults)
        tree.setProperty ("name", "default", nullptr);

    juce::Array<juce::var> slots;
    for (int slot = 0; slot < WrenDeviceSettingsV010000::numKnobSlots; ++slot)
    {
        juce::Array<juce::var> fields;
        // A default slot holds 0, 65, 0 and 127 in the order CC, channel, range low, range high.
        // Otherwise the page's present slot values are taken.
        for (int field = 0; field < knobFields; ++field)
            fields.add (defaults ? juce::var (field == 1 ? 65 : field == 3 ? 127 : 0) : juce::var (settings.getKnobSlot (slot, field)));
        slots.add (fields);
    }
    tree.setProperty (knobSlotsKey, slots, nullptr);

    getSequencerPage().writeSequences (tree, defaults);
}

juce::var WrenDeviceImpV010000::getGuiElementVal (int pageIndex, int code, bool)
{
    // Pages are not made here: a value of a page not yet shown is none.
    if (pageIndex == 0 && settingsPage != nullptr)
        return settingsPage->getValueToWrite (code);

    // Page numbers differ from those of getPage: here 0 is the settings page and 1 to numSequences
    // are the sequences, so page 1 reads sequence 0.
    if (pageIndex >= 1 && pageIndex <= SequencerPage::numSequences && sequencerPage != nullptr)
        return sequencerPage->getCurrentValue (code, pageIndex - 1);

    return {};
}

void WrenDeviceImpV010000::setDefaultValues()
{
    if (settingsPage != nullptr)
        settingsPage->setGuiDefaultValues (0);

    if (sequencerPage == nullptr)
        return;

    // The page is initialised before the loop, so the defaults written below are what remains.
    // Nothing is done for a sequencer page that was never made.
    sequencerPage->init();
    const auto& model = wrenSequencerModelV010000();

    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
        for (int code : model.controlCodes)
        {
            // The row is used without a null check, so each code in controlCodes must have a row
            // in the model. The row's flag decides whether its listeners run at once or not at
            // all.
            const auto* row = model.rowOf (code);
            const auto notification = (row->updateFlags & ComponentTable::sendSynchronously) != 0 ? juce::sendNotificationSync
                                                                                                   : juce::dontSendNotification;
            sequencerPage->updateGuiElement (code, row->getDefaultValue(), seq, notification);
        }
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

    // Assigning a ValueTree shares the caller's data instead of copying it. The tree is only read
    // from here on, so the caller's values stay as they were.
    if (values != nullptr)
        tree = *values;
    else
        getSettingsPage().getGuiElementValues (tree, false);

    // Gives the text "01.00.00", each part as two hexadecimal digits.
    root->setProperty ("version", juce::String::formatted ("%02X.%02X.%02X", 1, 0, 0));

    juce::DynamicObject::Ptr settings (new juce::DynamicObject());

    for (int i = 0; i < tree.getNumProperties(); ++i)
        settings->setProperty (tree.getPropertyName (i), tree.getProperty (tree.getPropertyName (i)));

    root->setProperty ("MidiControllerSettings", juce::var (settings.get()));

    juce::DynamicObject::Ptr sequences (new juce::DynamicObject());

    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
        sequences->setProperty ("Seq" + juce::String (seq), sequenceToJson (seq, values));

    root->setProperty ("SeqSettings", juce::var (sequences.get()));
    // The var takes a counted reference to root and drops it at the end of the statement, so the
    // caller must hold its own reference to use root afterwards. The text is spread over several
    // lines, with up to 15 decimal places.
    out = juce::JSON::toString (juce::var (root), false, 15);
}

juce::var WrenDeviceImpV010000::sequenceToJson (int seq, const juce::ValueTree* values)
{
    static const char* const attributeNames[] = { "Legato", "Standard", "TieStart", "TieContinue", "TieEnd" };
    const auto& model = wrenSequencerModelV010000();
    auto& page = getSequencerPage();

    juce::DynamicObject::Ptr sequence (new juce::DynamicObject());
    sequence->setProperty ("tabindex", seq);

    // With a tree given, the controls come from the child that carries this sequence's name. If
    // there is no such child, the invalid tree yields empty values instead of failing.
    const auto child = values != nullptr ? values->getChildWithProperty ("name", SequencerPage::sequenceName (seq)) : juce::ValueTree();

    for (int code : model.controlCodes)
    {
        const auto& key = model.rowOf (code)->guiId;
        sequence->setProperty (key, values != nullptr ? child.getProperty (key) : page.getCurrentValue (code, seq));
    }

    juce::Array<juce::var> notes;
    auto& grid = page.getGrid (seq);

    for (int i = 0; i < grid.getNumNotes(); ++i)
    {
        if (auto* note = grid.getNoteAt (i))
        {
            juce::DynamicObject::Ptr entry (new juce::DynamicObject());
            const int attribute = (int) note->attribute;
            // Grid rows count down from the top while notes count up, so row 67 is saved as note
            // 60. The delete reply in handleSequenceReply uses the same conversion the other way.
            entry->setProperty ("note", 127 - note->row);
            entry->setProperty ("beat", (double) note->start);
            // The product is cut off, not rounded: a velocity of 0.5 gives 63.5 and is saved as
            // 63.
            entry->setProperty ("velocity", (int) (note->velocity * 127.0f));
            // Attributes 2 to 6 map to names 0 to 4, so 2 is "Legato" and 6 is "TieEnd". Any other
            // value is saved as an empty string.
            entry->setProperty ("attribute", attribute >= 2 && attribute <= 6 ? juce::String (attributeNames[attribute - 2]) : juce::String());
            notes.add (juce::var (entry.get()));
        }
    }

    juce::DynamicObject::Ptr gridObject (new juce::DynamicObject());
    gridObject->setProperty ("notes", notes);
    sequence->setProperty ("Grid", juce::var (gridObject.get()));
    return juce::var (sequence.get());
}

//==============================================================================
void WrenDeviceImpV010000::startTransfer (bool readMode, const juce::String& title)
{
    syncThread.reset(); // stops the previous transfer first
    auto job = std::make_unique<SequencerSyncJob> (environment, device, wrenModelV010000(), wrenSequencerModelV010000(), readMode);
    job->onSequenceRead = [this] (int seq) { getSequencerPage().sequenceRead (seq); };
    job->fillStepRecord = [this] (int seq, int step, unsigned char (&record)[25]) { getSequencerPage().fillStepRecord (seq, step, record); };

    // Only what the editor knows is written: a sequence it never read stays on the controller.
    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
        job->writesSequence[(size_t) seq] = sequencerPage != nullptr && sequencerPage->isSequenceKnown (seq);

    // The worker is built but not launched, which leaves the caller time to adjust the job through
    // getSyncJob.
    syncThread = std::make_unique<CompactWorkerThread> (title, true, std::move (job));
}

SequencerSyncJob* WrenDeviceImpV010000::getSyncJob() const
{
    // Gives nullptr when there is no transfer or when the worker holds another kind of job. The
    // pointer is not owned and ends with syncThread, so fetch it anew instead of keeping it.
    return syncThread != nullptr ? dynamic_cast<SequencerSyncJob*> (&syncThread->getJob()) : nullptr;
}

void WrenDeviceImpV010000::updateSequence (int seq)
{
    startTransfer (false, "Updating sequence");
    // Cannot be null here, as startTransfer has just stored a SequencerSyncJob. The sequence and
    // the callback must both be set before launch, after which the worker may use them.
    auto* job = getSyncJob();
    job->writeSingleSequence (seq);
    job->onSequenceWritten = [this] (int written, int steps, int total, bool anythingSent, const juce::String& cause)
    {
        getSequencerPage().sequenceWritten (written, steps, total, anythingSent, cause);
    };

    // Set before the launch, because setting it afterwards could overwrite a newer status.
    if (device != nullptr)
        device->setStatus (DEVICE_SYNCING);

    syncThread->launch();
}

void WrenDeviceImpV010000::stopSync()
{
    if (syncThread != nullptr)
        syncThread->stop();

    syncThread.reset();
}

void WrenDeviceImpV010000::requestBootloaderMode()
{
    // Restarted, the controller comes back as its bootloader under its own product id; until
    // then the polls go unanswered and the hub's reconnect path takes over.
    bootloaderThread.reset();
    // The old worker was released above because a plain assignment would build the new one while
    // the old one still existed.
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        "Bootloader Mode...", true, std::make_unique<CompactBootloaderJob> (environment, device, wrenModelV010000()));
    bootloaderThread->launch();
}

void WrenDeviceImpV010000::stopBootloaderMode()
{
    if (bootloaderThread != nullptr)
        bootloaderThread->stop();

    bootloaderThread.reset();
}

// Accepts an absolute path to an existing file of at least one byte. The contents are not examined
// here.
bool WrenDeviceImpV010000::checkFirmwareFile (const juce::String& path)
{
    // Checked before the controller is asked to restart: afterwards it waits in its bootloader.
    if (! juce::File::isAbsolutePath (path))
        return false;

    const juce::File file (path);
    return file.existsAsFile() && file.getSize() > 0;
}

void WrenDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    if (! checkFirmwareFile (path))
    {
        juce::Logger::writeToLog ("WrenDeviceImpV010000 firmware update refused: no readable firmware in " + path);

        if (device != nullptr)
        {
            // A relative path becomes an empty File, which does not exist and so is reported as
            // missing. A file that exists can have failed the check by its size, hence the
            // empty-file report.
            const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
            // The cause is stored before the status changes, so that whoever reacts to the failed
            // status can already read it.
            device->setFirmwareFailure (file.existsAsFile() ? FirmwareFailure::fileEmpty (path) : FirmwareFailure::fileMissing (path));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    // The path is kept in a static of the update thread class and has to be in place before the
    // controller is asked to restart.
    WrenFirmwareUpdateThreadV010000::FileLocation = juce::File (path).getFullPathName();

    if (device != nullptr)
        device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);

    requestBootloaderMode();
}

void WrenDeviceImpV010000::sendFirmwareInfoRequest()
{
    // The answer arrives later through processIncomingMidi, as the 12-byte product reply.
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), "Product Info Request");
}

//==============================================================================
void WrenDeviceImpV010000::handleSequenceReply (int command, const juce::uint8* body, int size)
{
    auto& page = getSequencerPage();
    // Used as a sequence index without a check, so callers must pass a value below numSequences,
    // as handleReport does.
    const int seq = body[6];

    switch (command)
    {
        case SequencerMessages::seqLength:
        case SequencerMessages::seqSwing:
        case SequencerMessages::seqGateLen:
            // Length is the one value of the three that is checked against maxSteps, and the one
            // whose listeners are notified, asynchronously. Swing and gate are shown silently.
            if (size == 8 && (command != SequencerMessages::seqLength || body[7] <= SequencerMessages::maxSteps))
                page.updateGuiElement (command, body[7], seq,
                                       command == SequencerMessages::seqLength ? juce::sendNotificationAsync : juce::dontSendNotification);
            break;

        case SequencerMessages::seqAddNote:
            if (size == 9)
                page.addControllerNote (seq, body[7], body[8]);
            break;

        case SequencerMessages::seqDeleteNote:
            // Removed without the grid's listener: the controller already knows.
            if (size == 9 && body[7] < SequencerMessages::maxSteps)
                page.removeNote (seq, 127 - body[8], (float) body[7]);
            break;

        case SequencerMessages::seqInfo:
            // Length, gate and swing: a shorter answer has none of them to read.
            if (size < 10)
                break;

            // The reply's order is length at 7, gate at 8 and swing at 9, so the indexes below are
            // not in sequence.
            page.updateGuiElement (SequencerModel::lengthCode, body[7], seq, juce::dontSendNotification);
            page.updateGuiElement (SequencerModel::swingCode, body[9], seq, juce::dontSendNotification);
            page.updateGuiElement (SequencerModel::gateCode, body[8], seq, juce::dontSendNotification);
            page.showAtBeat (seq, body[7]);
            break;

        case SequencerMessages::seqGetSetById:
            // The record starts at the sequence number, so the six bytes up to and including the
            // command are taken off both the pointer and the size.
            page.applyStepRecord (body + 6, size - 6);
            break;

        default:
            break;
    }
}

// Moves the device status on after a reply. A waiting status goes back to DEVICE_SYNCING if the
// reply answers the job's request, or if there is no sync job to ask. A stopping sync is set back
// without that test, and any other status is left unchanged.
void WrenDeviceImpV010000::answerStep (const juce::uint8* body, int size)
{
    if (device == nullptr)
        return;

    const auto status = device->getStatus();

    // While the sync waits, only the answer to its request moves it on: a late answer to a request
    // the hub already gave up would otherwise be taken for the next one's.
    if (status == WAITING_DEVICE_ANSWER)
        if (auto* job = getSyncJob(); job != nullptr && ! job->isAnswer (body, size))
            return;

    if (status == WAITING_DEVICE_ANSWER || status == DEVICE_SYNC_STOPPING)
        device->setStatus (DEVICE_SYNCING);
}

void WrenDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog ("WrenDeviceImpV010000 processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (! Handler::isReplyOf (Handler::base_msg, body, size))
        return;

    for (int i = commandByte + 1; i < size; ++i)
        if (body[i] > 0x7F)
            return; // no data byte: nothing of it can be shown or counted

    const int command = body[commandByte];

    // Both size and command must match, so a 12-byte reply with another command is still treated
    // as a report below. Bytes 6 to 8 hold the application's version and 9 to 11 the bootloader's.
    if (size == productReplyBodySize && command == Handler::productInformationCommand)
    {
        // The application's version comes first in the reply; the hub takes the bootloader's first.
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (body + 9), packVersion (body + 6));
    }
    else if (size == commandOnlyBodySize)
    {
        answerStep (body, size);
    }
    else if (size >= reportMinBodySize)
    {
        // The report is handled first, so the pages and the job have its data before the status
        // lets the sync send its next request.
        handleReport (command, body, size);
        answerStep (body, size);
    }
    else if (size == singleValueBodySize)
    {
        handleSingleValue (command, body, size);
    }
}

void WrenDeviceImpV010000::handleReport (int command, const juce::uint8* body, int size)
{
    auto* job = getSyncJob();
    // The meaning depends on the command: a knob reply carries slot and value, a sequence reply
    // the sequence and then a length, step or value.
    const int sequence = body[6], second = body[7];

    // Tested before the sequence branches because byte 6 is a knob slot here and must not be held
    // against the number of sequences.
    if (size == reportMinBodySize && command >= SequencerMessages::knobCC && command <= SequencerMessages::knobRangeHigh)
    {
        if (settingsPage != nullptr)
            settingsPage->showKnobReply (command, sequence, second);
    }
    else if (size == 10 && command == SequencerMessages::seqInfo)
    {
        // A sequence the controller cannot have, or a length beyond its steps, is refused.
        if (sequence < SequencerMessages::numSequences && second <= SequencerMessages::maxSteps)
        {
            if (job != nullptr)
                job->sequenceInfoAnswered (sequence, second);

            handleSequenceReply (command, body, size);
        }
    }
    else if (size >= 11 && command == SequencerMessages::seqGetSetById)
    {
        // A step is an index and must stay below maxSteps, whereas the length above is a count and
        // may equal it.
        if (sequence < SequencerMessages::numSequences && second < SequencerMessages::maxSteps)
        {
            handleSequenceReply (command, body, size);

            // Counted after the page has taken the record, so the job does not get ahead of what
            // the editor holds.
            if (job != nullptr)
                job->stepAnswered (sequence);
        }
    }
    else if (sequence < SequencerMessages::numSequences)
    {
        handleSequenceReply (command, body, size);
    }
}

void WrenDeviceImpV010000::handleSingleValue (int command, const juce::uint8* body, int size)
{
    const auto value = body[6];

    if (command == Handler::bootloaderStatusCommand)
    {
        // The reply goes to whichever workers exist, since both jobs have a place for it. It is
        // stored before the status changes below, so a job that then continues finds the value.
        if (auto* job = getSyncJob())
            job->bootloaderReply = value;

        if (bootloaderThread != nullptr)
            bootloaderThread->getJob().bootloaderReply = value;

        answerStep (body, size);

        // answerStep does not touch this status, so the wait for the bootloader is ended here.
        if (device != nullptr && device->getStatus() == WAITING_BOOTLOADER_ANSWER)
            device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    }
    else if (command == SequencerMessages::restoreSettings || command == SequencerMessages::restoreFactory)
    {
        // The controller changed its settings itself: read them again.
        if (device != nullptr)
            device->sync();
    }
    else if (isSettingsReply (command))
    {
        // A reply before the page exists has nowhere to show.
        if (settingsPage != nullptr)
        {
            // A selector with a row in the parameter table updates its control and notifies
            // listeners. One without a row has no control to show it, so its value is just
            // remembered.
            if (WrenParameterTableV010000::forSelector (command) != nullptr)
                settingsPage->updateGuiElementValWithMidiCmd (command, value, juce::sendNotification);
            else
                settingsPage->rememberUnshownValue (command, value);
        }

        // Called even when there is no settings page, as the sync would otherwise keep waiting for
        // a reply that has already come.
        answerStep (body, size);
    }
    else if (command >= SequencerMessages::firmwareStart && command <= SequencerMessages::firmwareEnd)
    {
        // Only a block answer acknowledges a block: another reply that arrives during an upload is none.
        CompactImplementation::acknowledgeFirmwareBlock (device);
    }
}
} // namespace Solvane
