/*
 * Moves settings and sequences between the hub's pages and a JSON document, shows what the
 * controller reports, and runs the firmware upload. Loading gathers the whole document in one
 * value tree and checks it before a page changes; saving walks the same sections in the other
 * direction. Uploads and bootloader restarts run on two worker threads, and uploadFollowsRestart
 * links them: startFirmwareUpdate sets it and requestBootloaderMode reads it to decide between
 * another restart and failure.
 */
#include "LarkDeviceImpV010100.h"
#include "LarkDeviceMidiHandlerV010100.h"
#include "LarkJsonSequences.h"
#include "LarkModelV010100.h"
#include "common/SevenInEight.h"
#include "common/UserPrompts.h"
#include "compact/CompactBootloaderJob.h"
#include "common/FirmwareFailure.h"
#include "compact/CompactFirmwareUpdateJob.h"

#include <cstring>

namespace Solvane
{
namespace
{
    using Handler = LarkDeviceMidiHandlerV010100;
    // Both ends belong to the range: showSetting and keyOfSetting accept 0x07 and 0x67 themselves.
    constexpr int firstSettingCommand = 0x07, lastSettingCommand = 0x67;
    // Five header bytes take indices 0 to 4 and the command index 5, so the payload starts at 6.
    constexpr int payloadByte = 6; // after the header and the command
} // namespace

LarkDeviceImpV010100::LarkDeviceImpV010100 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "LarkDeviceImpV010100", "Lark")
{
}

LarkDeviceImpV010100::~LarkDeviceImpV010100()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThread (firmwareThread);
    stopThreads();
    sequencerPage.reset();
}

//==============================================================================
const SequencerModel& LarkDeviceImpV010100::sequencerModel() const { return larkSequencerModelV010100(); }
const CompactModel& LarkDeviceImpV010100::workerModel() const { return larkWorkerModelV010100(); }

void LarkDeviceImpV010100::applySettingsDefaults (LarkDeviceSettingsV010100& page)
{
    page.setGuiDefaultValues (0);
}

juce::MidiMessage LarkDeviceImpV010100::getDeviceStorePrmCmd()
{
    // False picks the set form; true would build the request form, which is the command alone.
    return Handler::Store (false);
}

bool LarkDeviceImpV010100::setDeviceValues (juce::ValueTree* tree)
{
    // The settings page and the grids are made first, so a tree with a sequence reaches its grid.
    getSettingsPage();
    getSequencerPage();
    return SequencerDeviceImp::setDeviceValues (tree);
}

//==============================================================================
namespace
{
    // The document counts its sequences from 0, the device values from 1.
    juce::String documentKey (int seq) { return "Seq" + juce::String (seq); }
} // namespace

void LarkDeviceImpV010100::saveDeviceDataToJson (juce::String& text, juce::DynamicObject* root, juce::ValueTree* tree)
{
    // Without a root nothing is written and text keeps its content.
    if (root == nullptr)
        return;

    juce::ValueTree built ("root");
    if (tree == nullptr)
        getSettingsPage().getGuiElementValues (built, false);

    // Binds to the caller's tree or to the local one without a copy; built is declared outside the
    // if so that it outlives this reference.
    const auto& values = tree != nullptr ? *tree : built;

    // Gives "01.00.00"; loadDeviceDataFromJson does not read it back.
    root->setProperty ("version", juce::String::formatted ("%02X.%02X.%02X", 1, 0, 0));

    auto* settings = new juce::DynamicObject();
    // Each property keeps its own name as the JSON key, which is what loading matches against the
    // controls' names.
    for (int i = 0; i < values.getNumProperties(); ++i)
    {
        const auto key = values.getPropertyName (i);
        settings->setProperty (key, values.getProperty (key));
    }
    root->setProperty ("MidiControllerSettings", juce::var (settings));

    auto& page = getSequencerPage();
    auto* sequences = new juce::DynamicObject();

    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
    {
        // A tree that lacks this sequence yields an invalid child, still passed on as a non-null
        // pointer; a null pointer means there was no tree at all.
        const auto child = tree != nullptr ? tree->getChildWithProperty ("name", SequencerPage::sequenceName (seq)) : juce::ValueTree();
        sequences->setProperty (documentKey (seq), LarkJsonSequences::write (page, seq, tree != nullptr ? &child : nullptr));
    }

    root->setProperty ("SeqSettings", juce::var (sequences));
    // The temporary var holds a counted reference to root, so a caller that uses root afterwards
    // must hold a reference of its own. False spreads the text over several lines, and 15 limits
    // the decimal places.
    text = juce::JSON::toString (juce::var (root), false, 15);
}

void LarkDeviceImpV010100::loadDeviceDataFromJson (const juce::String& text, const juce::String&)
{
    auto& settingsPage = getSettingsPage();
    auto& page = getSequencerPage();

    // The settings the document lacks keep what their controls show.
    juce::ValueTree values ("root");
    settingsPage.getGuiElementValues (values, false);

    // Returns nothing, so "return refuse (...)" reports and leaves the load in one statement. It
    // may only be used before the pages are written, or a refused document would be half applied.
    const auto refuse = [] (const juce::String& why)
    {
        juce::Logger::writeToLog ("LarkDeviceImpV010100 loadDeviceDataFromJson: " + why);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, TRANS ("Loading the preset failed"), TRANS (why),
                                                TRANS ("OK"));
    };

    // Text that does not parse gives a var without an object, which the null check catches. The
    // raw pointers below point into json, so it has to stay alive until the sequences are read.
    const auto json = juce::JSON::fromString (text);
    auto* root = json.getDynamicObject();
    if (root == nullptr)
        return refuse ("The text is no Lark preset.");

    auto* settings = root->getProperty ("MidiControllerSettings").getDynamicObject();
    auto* all = root->getProperty ("SeqSettings").getDynamicObject();
    // One of the two sections is enough: a document with settings alone leaves the sequence tabs
    // as they are, and the reverse holds too.
    if (settings == nullptr && all == nullptr)
        return refuse ("The text holds no Lark settings or sequences.");

    // A name the controls did not supply is skipped, so unknown settings neither enter the tree
    // nor cause a refusal.
    if (settings != nullptr)
        for (const auto& property : settings->getProperties())
            if (values.hasProperty (property.name))
                values.setProperty (property.name, property.value, nullptr);

    if (const auto unshowable = settingsPage.findUnshowableValue (values); unshowable.isNotEmpty())
        return refuse ("The setting " + unshowable + " is none the Lark can hold.");

    for (int seq = 0; all != nullptr && seq < SequencerPage::numSequences; ++seq)
    {
        auto* object = all->getProperty (documentKey (seq)).getDynamicObject();
        // A sequence the document lacks gets no child, and the last loop then leaves its tab
        // alone.
        if (object == nullptr)
            continue;

        juce::ValueTree child (SequencerPage::sequenceName (seq));
        child.setProperty ("name", SequencerPage::sequenceName (seq), nullptr);

        // An error in a late sequence refuses the earlier ones too, since so far they exist only
        // in the tree.
        if (const auto error = LarkJsonSequences::read (*object, sequencerModel(), child); error.isNotEmpty())
            return refuse (error);

        values.appendChild (child, nullptr);
    }

    // Only the pages change, as with the first firmware's presets: writing them to the controller is a load.
    settingsPage.setGuiElementValues (values, juce::dontSendNotification);
    settingsPage.applyDependentRules();

    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
        if (const auto child = values.getChildWithName (SequencerPage::sequenceName (seq)); child.isValid())
            page.readSequence (seq, child);
}

void LarkDeviceImpV010100::showSetting (int command, unsigned char value)
{
    // Only the settings commands reach the page: a firmware block's acknowledgement carries a value too.
    if (command >= firstSettingCommand && command <= lastSettingCommand)
        getSettingsPage().updateGuiElementValWithMidiCmd (command, value, juce::dontSendNotification);
}

juce::String LarkDeviceImpV010100::keyOfSetting (int command) const
{
    // As showSetting: a firmware block's acknowledgement in the settings' range of commands is none.
    if (command < firstSettingCommand || command > lastSettingCommand)
        return {};

    // A command inside the range may still have no parameter, or one that is not stored; both give
    // an empty key.
    const auto* parameter = LarkParameterTableV010100::table().forCommand (command);
    return parameter != nullptr && parameter->isStored() ? juce::String (parameter->key) : juce::String();
}

void LarkDeviceImpV010100::handleStatusReport (const juce::uint8* body, int size)
{
    const auto report = readStatusReport (body, size);

    // Zero is a valid clock source, so the test is against the -1 that marks its absence. A report
    // with neither value changes nothing.
    if (report.clockSource >= 0)
        getSettingsPage().showClockSource (report.clockSource);
    else if (report.hasTempo)
        getSettingsPage().showTempo (report.bpm);
}

LarkDeviceImpV010100::StatusReport LarkDeviceImpV010100::readStatusReport (const juce::uint8* body, int size)
{
    StatusReport report;
    // A size of 8 leaves 2 packed bytes, the least accepted; 7 leaves 1 and is dropped, as is a
    // size below 6, which turns negative here.
    const int packedLength = size - payloadByte;

    // The report is unpacked into statusReportSize bytes; one that carries more is none the controller sends.
    if (packedLength < 2 || packedLength > 255 || SevenInEight::unpackedSize (packedLength) > statusReportSize)
        return report;

    // Zeroed first, so bytes a short payload does not fill read as 0.
    unsigned char data[statusReportSize] = {};
    SevenInEight::unpack (body + payloadByte, packedLength, data, statusReportSize);

    constexpr int clockSourceReport = 0, tempoReport = 4;

    // The first unpacked byte tells the kind of report. The tempo is read from the packed body,
    // not from data, and hasTempo stays false if that reading fails; other kinds return the
    // defaults.
    if (data[0] == clockSourceReport)
        report.clockSource = data[1];
    else if (data[0] == tempoReport)
        report.hasTempo = SequencerReplyHandler::readTempoReport (body, size, report.bpm, payloadByte);

    return report;
}

//==============================================================================
void LarkDeviceImpV010100::requestBootloaderMode()
{
    // The hub asks for a restart when an upload's first block goes unanswered. One restart per upgrade:
    // a controller that still does not take the first block would otherwise be restarted for ever.
    if (uploadFollowsRestart)
    {
        // Cleared so that a later upgrade may restart the controller once again.
        uploadFollowsRestart = false;
        stopThread (bootloaderThread);
        juce::Logger::writeToLog ("LarkDeviceImpV010100 firmware update failed: the controller did not acknowledge the "
                                  "first block, even after restarting into its bootloader");

        if (device != nullptr)
        {
            // The failure and its block counts are in place before the status changes to failed.
            device->setFirmwareFailure (FirmwareFailure::stoppedAnswering (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    // Destroys an earlier thread before the next is built; assignment alone would build the new
    // one while the old still existed.
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        workerModel().bootloaderWindowTitle(), true, std::make_unique<CompactBootloaderJob> (environment, device, workerModel()));
    bootloaderThread->launch();
}

void LarkDeviceImpV010100::stopBootloaderMode()
{
    stopThread (bootloaderThread);
}

void LarkDeviceImpV010100::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), "Product Info Request");
}

void LarkDeviceImpV010100::startFirmwareUpdate (const juce::String& path)
{
    // An upload that a restart into the bootloader led to; the restart job has done its part.
    auto* restart = bootloaderThread != nullptr ? dynamic_cast<CompactBootloaderJob*> (&bootloaderThread->getJob()) : nullptr;
    // Read before the thread is stopped, because restart points into the job that thread owns. On
    // a first upload there is no restart job, so the flag is false and an unanswered first block
    // leads to a restart; the upload after that restart sets it true, and a second silence ends in
    // failure.
    uploadFollowsRestart = restart != nullptr && restart->hasReachedBootloader();
    stopThread (bootloaderThread);

    // As with the restart thread, the old upload goes before the new one is built.
    firmwareThread.reset();
    firmwareThread = std::make_unique<CompactWorkerThread> (
        "Firmware Update", false, std::make_unique<CompactFirmwareUpdateJob> (environment, device, workerModel(), path));
    firmwareThread->launch();
}

void LarkDeviceImpV010100::stopFirmwareUpdate()
{
    // uploadFollowsRestart may keep its value here, since the next startFirmwareUpdate sets it
    // anew.
    stopThread (firmwareThread);
}
} // namespace Solvane
