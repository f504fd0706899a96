/*
 * Runs the Lark on the V010000 protocol: its pages, its presets as JSON and its firmware upload,
 * on top of the shared sequencer device. A preset loads in two steps: parseJsonPreset checks the
 * whole text and fills its outputs, and only a text without an error reaches the pages. Values and
 * status reports from the controller go to the settings page. The upload runs in firmwareThread,
 * which has to stop before the object goes.
 */
#include "LarkDeviceImpV010000.h"
#include "LarkDeviceImpV010100.h"
#include "LarkDeviceMidiHandlerV010000.h"
#include "LarkModelV010000.h"
#include "LarkGuiComponentMapV010000.h"
#include "LarkJsonSequences.h"
#include "LarkModelTables.h"
#include "common/UserPrompts.h"
#include "common/FirmwareFailure.h"
#include "compact/CompactFirmwareUpdateJob.h"

namespace Solvane
{
namespace
{
    using Handler = LarkDeviceMidiHandlerV010000;
    // The lowest and highest command that showSetting passes on to the page; both ends count.
    constexpr int firstSettingCommand = 0x07, lastSettingCommand = 0x67;
} // namespace

LarkDeviceImpV010000::LarkDeviceImpV010000 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "LarkDeviceImpV010000", "Lark")
{
}

LarkDeviceImpV010000::~LarkDeviceImpV010000()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThread (firmwareThread);
    stopThreads();
    // The viewports show pages they do not own, so they go before the sequencer page.
    settingsViewport.reset();
    sequencerViewport.reset();
    sequencerPage.reset();
}

// Wraps the base class's page in a viewport, made on the first request and returned again on later
// ones. Index 0 uses the settings viewport, any other index with a page the sequencer's.
juce::Component* LarkDeviceImpV010000::getPage (int index)
{
    auto* page = SequencerDeviceImp::getPage (index);
    if (page == nullptr)
        return nullptr;

    auto& viewport = index == 0 ? settingsViewport : sequencerViewport;
    if (viewport == nullptr)
    {
        viewport = std::make_unique<juce::Viewport>();
        // With false the page stays with its owner and is not deleted along with the viewport.
        viewport->setViewedComponent (page, false);
        viewport->setScrollBarsShown (true, true, false, false);
        viewport->setScrollBarPosition (true, false); // vertical on the right, horizontal at the top
    }

    return viewport.get();
}

//==============================================================================
const SequencerModel& LarkDeviceImpV010000::sequencerModel() const { return larkSequencerModelV010000(); }
// startFirmwareUpdate hands this same model to its job.
const CompactModel& LarkDeviceImpV010000::workerModel() const { return larkWorkerModelV010000(); }

void LarkDeviceImpV010000::applySettingsDefaults (LarkDeviceSettingsV010000& page)
{
    page.setGuiDefaultValues (0);
}

juce::MidiMessage LarkDeviceImpV010000::getDeviceStorePrmCmd()
{
    return Handler::Store (false);
}

bool LarkDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    // Both pages are made first, so a tree with a sequence reaches its grid.
    getSettingsPage();
    getSequencerPage();
    return SequencerDeviceImp::setDeviceValues (tree);
}

//==============================================================================
void LarkDeviceImpV010000::saveDeviceDataToJson (juce::String& text, juce::DynamicObject* root, juce::ValueTree* tree)
{
    // Without a root nothing is written, and text keeps its old value.
    if (root == nullptr)
        return;

    // Gives "01.00.00".
    root->setProperty ("version", juce::String::formatted ("%02X.%02X.%02X", 1, 0, 0));

    auto* settings = new juce::DynamicObject();
    for (int command : larkGui_codes)
    {
        // Each code in the list needs a row, as the result is used directly. A given tree supplies
        // the values; without one they come from the settings page.
        const auto* row = findLarkSettingV010000 (command);
        settings->setProperty (row->guiId, tree != nullptr ? tree->getProperty (row->guiId)
                                                           : juce::var (getSettingsPage().getGuiElemMidiValue (command)));
    }
    root->setProperty ("MidiControllerSettings", juce::var (settings));

    auto& page = getSequencerPage();
    auto* sequences = new juce::DynamicObject();

    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
    {
        const auto name = SequencerPage::sequenceName (seq);
        const auto child = tree != nullptr ? tree->getChildWithProperty ("name", name) : juce::ValueTree();
        // Null says that no tree was given. A tree that lacks this sequence still passes a
        // pointer, to an invalid child.
        sequences->setProperty (name, LarkJsonSequences::write (page, seq, tree != nullptr ? &child : nullptr));
    }

    root->setProperty ("SeqSettings", juce::var (sequences));
    // The temporary var takes a counted reference to root and then releases it, so a caller that
    // needs root afterwards must hold a reference of its own.
    text = juce::JSON::toString (juce::var (root), false, 15);
}

// Returns an empty text on success, otherwise the reason, and touches no page. After an error the
// outputs may be partly filled, so the caller must not use them.
juce::String LarkDeviceImpV010000::parseJsonPreset (const juce::String& text, juce::ValueTree& sequences, juce::var& fixedVelocity)
{
    const auto json = juce::JSON::fromString (text);
    auto* root = json.getDynamicObject();
    // Text that is not JSON, or whose top level is not an object, ends here.
    if (root == nullptr)
        return "The text is no Lark preset.";

    const auto& model = larkSequencerModelV010000();
    sequences = juce::ValueTree ("all");

    if (auto* settings = root->getProperty ("MidiControllerSettings").getDynamicObject())
    {
        fixedVelocity = settings->getProperty ("Lark-0022");
        // A missing velocity is accepted, but one that is present must be a whole number from 1 to
        // 127, so 0 and 128 are refused.
        if (! fixedVelocity.isVoid() && ! LarkJsonSequences::isWholeNumber (fixedVelocity, 1, 127))
            return "The fixed velocity " + fixedVelocity.toString() + " is out of range.";
    }

    auto* all = root->getProperty ("SeqSettings").getDynamicObject();
    // One of the two is enough: a preset with only a velocity skips the loop below, and one with
    // an empty "SeqSettings" object loads without changing a tab.
    if (all == nullptr && fixedVelocity.isVoid())
        return "The text holds no Lark settings or sequences.";

    for (int seq = 0; all != nullptr && seq < SequencerPage::numSequences; ++seq)
    {
        const auto name = SequencerPage::sequenceName (seq);
        auto* object = all->getProperty (name).getDynamicObject();
        // A sequence the preset lacks gets no child, so its tab keeps its notes.
        if (object == nullptr)
            continue;

        juce::ValueTree child (name);
        // The name is kept both as type and as property: loading a preset matches the type, while
        // saving from a tree looks for the "name" property.
        child.setProperty ("name", name, nullptr);

        const auto error = LarkJsonSequences::read (*object, model, child);
        if (error.isNotEmpty())
            return error;

        sequences.appendChild (child, nullptr);
    }

    return {};
}

void LarkDeviceImpV010000::loadDeviceDataFromJson (const juce::String& text, const juce::String&)
{
    juce::ValueTree sequences;
    juce::var fixedVelocity;
    const auto error = parseJsonPreset (text, sequences, fixedVelocity);

    // No page has been touched yet, so a preset with an error changes nothing.
    if (error.isNotEmpty())
    {
        juce::Logger::writeToLog ("LarkDeviceImpV010000 loadDeviceDataFromJson: " + error);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, TRANS ("Loading the preset failed"), TRANS (error),
                                                 TRANS ("OK"));
        return;
    }

    // Parsing has limited the value to 1 to 127, so the narrowing cast keeps it unchanged.
    if (! fixedVelocity.isVoid())
        getSettingsPage().updateGuiElementValWithMidiCmd (LarkDeviceSettingsV010000::fixedVelocityCode, (unsigned char) (int) fixedVelocity);

    // Each sequence the preset holds replaces its tab's notes: loading it again gives the same notes.
    auto& page = getSequencerPage();
    for (const auto& child : sequences)
        for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
            if (child.getType().toString() == SequencerPage::sequenceName (seq))
                page.readSequence (seq, child);
}

//==============================================================================
void LarkDeviceImpV010000::showSetting (int command, unsigned char value)
{
    // Only the settings commands reach the page: a firmware block's acknowledgement carries a value too.
    if (command >= firstSettingCommand && command <= lastSettingCommand)
        getSettingsPage().updateGuiElementValWithMidiCmd (command, value, juce::dontSendNotification);
}

void LarkDeviceImpV010000::handleStatusReport (const juce::uint8* body, int size)
{
    // The V010100 class's reader serves this protocol too. A clock source of 0 or more is shown
    // first, and the tempo of such a report is passed over; a report with neither changes nothing.
    const auto report = LarkDeviceImpV010100::readStatusReport (body, size);

    if (report.clockSource >= 0)
        getSettingsPage().showClockSource (report.clockSource);
    else if (report.hasTempo)
        getSettingsPage().showTempo (report.bpm);
}

//==============================================================================
void LarkDeviceImpV010000::requestBootloaderMode()
{
    // The hub asks for a restart when an upload's first block goes unanswered; this protocol has none,
    // so the upload has failed rather than waiting for a bootloader that never comes.
    stopThread (firmwareThread);
    juce::Logger::writeToLog ("LarkDeviceImpV010000 firmware update failed: the controller did not acknowledge the first block");

    if (device != nullptr)
    {
        // The reason, with the block reached and the block count, is stored first so that it is in
        // place when the status changes.
        device->setFirmwareFailure (FirmwareFailure::stoppedAnswering (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}

void LarkDeviceImpV010000::sendFirmwareInfoRequest()
{
    // Without an environment there is nothing to send through, and the request is dropped.
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), {});
}

void LarkDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    // The old thread object goes before the new one is made; the assignment alone would build the
    // new one while the old still existed.
    firmwareThread.reset();
    firmwareThread = std::make_unique<CompactWorkerThread> (
        "Firmware Update", false, std::make_unique<CompactFirmwareUpdateJob> (environment, device, workerModel(), path));
    // Launched only once the member holds it, so that stopFirmwareUpdate can reach a running
    // upload.
    firmwareThread->launch();
}

// Uses the same helper as the destructor and requestBootloaderMode, so a change to how an upload
// stops affects all three.
void LarkDeviceImpV010000::stopFirmwareUpdate()
{
    stopThread (firmwareThread);
}
} // namespace Solvane
