/*
 * Supplies what the shared sequencer implementation needs to know about the Marten: its models,
 * its store message, how a reported knob byte is kept and which tree key belongs to a command. The
 * settings page's knobTable is the shared state: storeKnob fills it from reports and
 * copyWriteTables hands it to a sync job. A firmware update starts by switching to bootloader mode
 * on a thread of its own.
 */
#include "MartenDeviceImpV010400.h"
#include "MartenBootloaderJobV010400.h"
#include "MartenModelV010400.h"
#include "MartenDescriptor.h"


namespace Solvane
{
namespace
{
    using namespace ferrocast::widgets;
    using Seq = SequencerMessages;
} // namespace

MartenDeviceImpV010400::MartenDeviceImpV010400 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "MartenDeviceImpV010400", "MARTEN")
{
}

MartenDeviceImpV010400::~MartenDeviceImpV010400()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThreads();
    sequencerPage.reset();
}

//==============================================================================
const SequencerModel& MartenDeviceImpV010400::sequencerModel() const
{
    return martenSequencerModelV010400();
}

const CompactModel& MartenDeviceImpV010400::workerModel() const
{
    return martenWorkerModelV010400();
}

void MartenDeviceImpV010400::applySettingsDefaults (MartenDeviceSettingsV010400& page)
{
    page.setGuiDefaultValues (0);
}

void MartenDeviceImpV010400::copyWriteTables (SequencerSyncJob& job)
{
    // The whole table is copied without a size check, so the job's table must hold at least as
    // many bytes.
    std::copy (getSettingsPage().knobTable.begin(), getSettingsPage().knobTable.end(), job.knobTable.begin());
}

//==============================================================================
juce::MidiMessage MartenDeviceImpV010400::getDeviceStorePrmCmd()
{
    return MARTEN::Store (false);
}

//==============================================================================
void MartenDeviceImpV010400::requestBootloaderMode()
{
    // The old thread is destroyed before the new one is built; assignment alone would create the
    // new job while the old one still existed.
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        "Bootloader Mode...", true, std::make_unique<MartenBootloaderJobV010400> (environment, device, martenWorkerModelV010400()));
    bootloaderThread->launch();
}

void MartenDeviceImpV010400::stopBootloaderMode()
{
    stopThread (bootloaderThread);
}

void MartenDeviceImpV010400::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (MARTEN::ProductRequest(), "Product Info Request");
}

void MartenDeviceImpV010400::startFirmwareUpdate (const juce::String& path)
{
    // The path is stored before the thread starts, because the descriptor hands out this string's
    // address.
    MARTEN::Firmware::FileLocation = path;
    requestBootloaderMode();
}

//==============================================================================
void MartenDeviceImpV010400::storeKnob (int command, int bank, int knob, unsigned char value)
{
    juce::ignoreUnused (bank);
    auto& settings = getSettingsPage();
    // Knob 2 with command knobCC + 1 lands in byte 4 * 2 + 1 = 9. Nothing is checked here, so the
    // caller must pass a knob from 0 to 7 and one of the four knob commands.
    settings.knobTable[(size_t) (4 * knob + (command - Seq::knobCC))] = value;

    if (knob < MartenDeviceSettingsV010400::numKnobRows)
        settings.updateGuiElementValWithMidiCmd ((command << 8) | knob, value, juce::dontSendNotification);
}

juce::String MartenDeviceImpV010400::keyOfSetting (int command) const
{
    const auto* row = MartenSettingsTableV010400::forCommand (command);
    // A hidden setting gets no key, just like an unknown command.
    return row != nullptr && row->shown ? juce::String (row->guiId) : juce::String();
}

juce::String MartenDeviceImpV010400::keyOfKnob (int command, int bank, int knob) const
{
    if (bank != 0 || knob < 0 || knob >= MartenDeviceSettingsV010400::numKnobs || command < Seq::knobCC || command > Seq::knobRangeHigh)
        return {};
    return MartenSettingsTableV010400::knobKey (knob, command - Seq::knobCC);
}

void MartenDeviceImpV010400::handleStatusReport (const juce::uint8* body, int size)
{
    // A report that cannot be read leaves the shown tempo as it was.
    if (float bpm = 0.0f; SequencerReplyHandler::readTempoReport (body, size, bpm))
        getSettingsPage().showTempo (bpm);
}
} // namespace Solvane
