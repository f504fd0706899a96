#include "LarkDeviceImpV010000.h"
#include "LarkDeviceImpV010100.h"
#include "LarkDeviceMidiHandlerV010000.h"
#include "LarkModelV010000.h"
#include "LarkGuiComponentMapV010000.h"
#include "LarkModelTables.h"
#include "common/UserPrompts.h"
#include "common/FirmwareFailure.h"
#include "compact/CompactFirmwareUpdateJob.h"

namespace Solvane
{
namespace
{
    using Handler = LarkDeviceMidiHandlerV010000;
    constexpr int firstSettingCommand = 0x07, lastSettingCommand = 0x67;

    const char* const attributeNames[] = { "Legato", "Standard", "TieStart", "TieContinue", "TieEnd" };

    juce::String attributeName (int attribute)
    {
        return attribute >= 2 && attribute <= 6 ? attributeNames[attribute - 2] : "";
    }

    int attributeOf (const juce::String& name)
    {
        for (int a = 2; a <= 6; ++a)
            if (name == attributeNames[a - 2])
                return a;

        return 3; // anything else is a plain note
    }

    bool isWholeNumber (const juce::var& v, double minimum, double maximum)
    {
        if (! (v.isInt() || v.isInt64() || v.isDouble()))
            return false;

        const double d = (double) v;
        return d >= minimum && d <= maximum && d == std::floor (d);
    }
} // namespace

LarkDeviceImpV010000::LarkDeviceImpV010000 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "LarkDeviceImpV010000", "Lark")
{
}

LarkDeviceImpV010000::~LarkDeviceImpV010000()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThread (firmwareThread, CompactWorkerThread::destroyTimeoutMs);
    stopThreads();
    settingsViewport.reset();
    sequencerViewport.reset();
    sequencerPage.reset();
}

juce::Component* LarkDeviceImpV010000::getPage (int index)
{
    auto* page = SequencerDeviceImp::getPage (index);
    if (page == nullptr)
        return nullptr;

    auto& viewport = index == 0 ? settingsViewport : sequencerViewport;
    if (viewport == nullptr)
    {
        viewport = std::make_unique<juce::Viewport>();
        viewport->setViewedComponent (page, false);
        viewport->setScrollBarsShown (true, true, false, false);
        viewport->setScrollBarPosition (true, false); // vertical on the right, horizontal at the top
    }

    return viewport.get();
}

//==============================================================================
const SequencerModel& LarkDeviceImpV010000::sequencerModel() const { return larkSequencerModelV010000(); }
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
    if (root == nullptr)
        return;

    root->setProperty ("version", juce::String::formatted ("%02X.%02X.%02X", 1, 0, 0));

    const auto& model = sequencerModel();
    auto* settings = new juce::DynamicObject();
    for (int command : larkGui_codes)
    {
        const auto* row = findLarkSettingV010000 (command);
        settings->setProperty (row->guiId, tree != nullptr ? tree->getProperty (row->guiId)
                                                           : juce::var (getSettingsPage().getGuiElemMidiValue (command)));
    }
    root->setProperty ("MidiControllerSettings", juce::var (settings));

    auto& page = getSequencerPage();
    auto* sequences = new juce::DynamicObject();

    for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("tabindex", seq);

        const auto child = tree != nullptr ? tree->getChildWithProperty ("name", SequencerPage::sequenceName (seq)) : juce::ValueTree();
        for (int code : model.controlCodes)
        {
            const auto* row = model.rowOf (code);
            object->setProperty (row->guiId, tree != nullptr ? child.getProperty (row->guiId) : page.getCurrentValue (code, seq));
        }

        juce::Array<juce::var> notes;
        auto& grid = page.getGrid (seq);
        for (int i = 0; i < grid.getNumNotes(); ++i)
            if (auto* note = grid.getNoteAt (i))
            {
                auto* n = new juce::DynamicObject();
                n->setProperty ("note", 127 - note->row);
                n->setProperty ("beat", (double) note->start);
                n->setProperty ("velocity", SequencerMessages::velocityByte (note->velocity));
                n->setProperty ("attribute", attributeName ((int) note->attribute));
                notes.add (juce::var (n));
            }

        auto* gridObject = new juce::DynamicObject();
        gridObject->setProperty ("notes", notes);
        object->setProperty ("Grid", juce::var (gridObject));
        sequences->setProperty (SequencerPage::sequenceName (seq), juce::var (object));
    }

    root->setProperty ("SeqSettings", juce::var (sequences));
    text = juce::JSON::toString (juce::var (root), false, 15);
}

juce::String LarkDeviceImpV010000::parseJsonPreset (const juce::String& text, juce::ValueTree& sequences, juce::var& fixedVelocity)
{
    const auto json = juce::JSON::fromString (text);
    auto* root = json.getDynamicObject();
    if (root == nullptr)
        return "The text is no Lark preset.";

    const auto& model = larkSequencerModelV010000();
    sequences = juce::ValueTree ("all");

    if (auto* settings = root->getProperty ("MidiControllerSettings").getDynamicObject())
    {
        fixedVelocity = settings->getProperty ("Lark-0022");
        if (! fixedVelocity.isVoid() && ! isWholeNumber (fixedVelocity, 1, 127))
            return "The fixed velocity " + fixedVelocity.toString() + " is out of range.";
    }

    auto* all = root->getProperty ("SeqSettings").getDynamicObject();
    if (all == nullptr && fixedVelocity.isVoid())
        return "The text holds no Lark settings or sequences.";

    for (int seq = 0; all != nullptr && seq < SequencerPage::numSequences; ++seq)
    {
        const auto name = SequencerPage::sequenceName (seq);
        auto* object = all->getProperty (name).getDynamicObject();
        if (object == nullptr)
            continue;

        juce::ValueTree child (name);
        child.setProperty ("name", name, nullptr);
        for (int code : model.controlCodes)
        {
            const auto* row = model.rowOf (code);
            if (object->hasProperty (row->guiId))
                child.setProperty (row->guiId, object->getProperty (row->guiId), nullptr);
        }

        juce::Array<juce::var> notes;
        if (auto* grid = object->getProperty ("Grid").getDynamicObject())
            if (auto* list = grid->getProperty ("notes").getArray())
                for (const auto& entry : *list)
                {
                    auto* n = entry.getDynamicObject();
                    if (n == nullptr)
                        return name + " holds a note that is no note object.";

                    const auto note = n->hasProperty ("note") ? n->getProperty ("note") : juce::var (64);
                    const auto beat = n->hasProperty ("beat") ? n->getProperty ("beat") : juce::var (0);
                    const auto velocity = n->hasProperty ("velocity") ? n->getProperty ("velocity") : juce::var (0);

                    if (! isWholeNumber (note, 0, 127) || ! isWholeNumber (beat, 0, SequencerMessages::maxSteps - 1)
                        || ! isWholeNumber (velocity, 0, 127))
                        return name + " holds a note the Lark cannot hold.";

                    notes.add (juce::Array<juce::var> { 127 - (int) note, (double) beat, (double) velocity / 127.0,
                                                        attributeOf (n->getProperty ("attribute").toString()) });
                }

        if (notes.size() > model.maxNotesPerSequence)
            return name + " holds more notes than a sequence can.";

        child.setProperty ("notes", notes, nullptr);
        sequences.appendChild (child, nullptr);
    }

    return {};
}

void LarkDeviceImpV010000::loadDeviceDataFromJson (const juce::String& text, const juce::String&)
{
    juce::ValueTree sequences;
    juce::var fixedVelocity;
    const auto error = parseJsonPreset (text, sequences, fixedVelocity);

    if (error.isNotEmpty())
    {
        juce::Logger::writeToLog ("LarkDeviceImpV010000 loadDeviceDataFromJson: " + error);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, TRANS ("Loading the preset failed"), TRANS (error),
                                                 TRANS ("OK"));
        return;
    }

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
    stopThread (firmwareThread, CompactWorkerThread::stopTimeoutMs);
    juce::Logger::writeToLog ("LarkDeviceImpV010000 firmware update failed: the controller did not acknowledge the first block");

    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::stoppedAnswering (device->getFirmwareBlock(), device->getFirmwareBlockCount()));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}

void LarkDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), {});
}

void LarkDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    firmwareThread.reset();
    firmwareThread = std::make_unique<CompactWorkerThread> (
        "Firmware Update", false, std::make_unique<CompactFirmwareUpdateJob> (environment, device, workerModel(), path));
    firmwareThread->launch();
}

void LarkDeviceImpV010000::stopFirmwareUpdate()
{
    stopThread (firmwareThread, CompactWorkerThread::stopTimeoutMs);
}
} // namespace Solvane
