/*
 * Fits the shared sequencer implementation to the Ermine by supplying its tables and moving values
 * between the controller, the settings page and the sync job. Reported knobs and presets land in
 * the page's tables, and a job that writes gets copies of them. A firmware update starts here by
 * storing the path and asking the controller to restart; the upload belongs to the bootloader-mode
 * device.
 */
#include "ErmineDeviceImpV010800.h"
#include "ErmineBootloaderJobV010800.h"
#include "ErmineModelV010800.h"
#include "ErmineDescriptor.h"

#include <cmath>

namespace Solvane
{
namespace
{
    using namespace ferrocast::widgets;
    using Seq = SequencerMessages;
    using Cmd = ErmineProtocolV010800::DeviceSettingsMidiCmd;
} // namespace

ErmineDeviceImpV010800::ErmineDeviceImpV010800 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "ErmineDeviceImpV010800", "ERMINE")
{
}

//==============================================================================
const SequencerModel& ErmineDeviceImpV010800::sequencerModel() const
{
    return ermineSequencerModelV010800();
}

const CompactModel& ErmineDeviceImpV010800::workerModel() const
{
    return ermineWorkerModelV010800();
}

void ErmineDeviceImpV010800::applySettingsDefaults (ErmineDeviceSettingsV010800& page)
{
    page.setGuiDefaultValues();
}

void ErmineDeviceImpV010800::copyWriteTables (SequencerSyncJob& job)
{
    // The job works on its own copies, so an edit made on the page afterwards does not alter what
    // the job holds.
    auto& settings = getSettingsPage();
    std::copy (settings.knobValues.begin(), settings.knobValues.end(), job.knobTable.begin());
    std::copy (settings.channelPresets.begin(), settings.channelPresets.end(), job.channelPresets.begin());
}

void ErmineDeviceImpV010800::wireSequencerPage (ErmineDeviceSeqV010800& page)
{
    page.onFetchSequence = [this] (int seq) { fetchSequence (seq); };
}

//==============================================================================
void ErmineDeviceImpV010800::fetchSequence (int seq)
{
    if (seq < 0 || seq >= SequencerPage::numSequences)
        return;

    // The old thread goes before the grid is emptied, so an earlier fetch cannot fill it again.
    // The new job is set up fully before launch, since the thread starts using it then.
    syncThread.reset();
    getSequencerPage().forgetSequence (seq);
    syncThread = makeSyncThread (true, "Syncing...");
    getSyncJob()->readSingleSequence (seq);
    getSyncJob()->periodMs = 50;

    // While this status stands, the settings page's maySend refuses to send edits.
    if (device != nullptr)
        device->setStatus (DEVICE_SYNCING);

    syncThread->launch();
}

void ErmineDeviceImpV010800::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Ermine::ProductRequest(), "Product Info Request");
}

void ErmineDeviceImpV010800::startFirmwareUpdate (const juce::String& path)
{
    // The path is stored before the restart request goes out, so it is in place when the
    // controller comes back in bootloader mode.
    Ermine::Firmware::FileLocation = path;

    bootloaderThread.reset();
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        "Bootloader Mode...", true, std::make_unique<ErmineBootloaderJobV010800> (environment, device, ermineWorkerModelV010800()));
    bootloaderThread->launch();
}

void ErmineDeviceImpV010800::stopFirmwareUpdate()
{
    stopThread (bootloaderThread);
}

//==============================================================================
void ErmineDeviceImpV010800::storeKnob (int command, int bank, int knob, unsigned char value)
{
    auto& settings = getSettingsPage();
    // Four bytes per knob and 32 per bank: bank 1, knob 3, command knobCC + 2 lands at 32 + 12 + 2
    // = 46.
    settings.knobValues[(size_t) (bank * 32 + knob * 4 + (command - Seq::knobCC))] = value;

    if (knob < ErmineDeviceSettingsV010800::numKnobColumns && bank == settings.getGuiElemMidiValue (Cmd::Program_CCBank))
        settings.updateGuiElementValWithMidiCmd (command << 8 | knob, value, juce::dontSendNotification);
}

void ErmineDeviceImpV010800::storeChannelPreset (int row, int channel, unsigned char program)
{
    auto& settings = getSettingsPage();
    // Channels count from 1 here: row 2, channel 10 is byte 32 + 9 = 41. The table is written
    // first because the Channel_Preset update redraws from it and ignores the value passed.
    settings.channelPresets[(size_t) (row * 16 + channel - 1)] = program;
    settings.updateGuiElementValWithMidiCmd (Cmd::Channel_Preset, program, juce::dontSendNotification);
}

juce::String ErmineDeviceImpV010800::keyOfSetting (int command) const
{
    // Unknown commands and hidden rows give an empty key, matching getShownKeys on the page, which
    // leaves hidden rows out.
    const auto* row = ErmineSettingsTableV010800::forCommand (command);
    return row != nullptr && ! row->hidden ? juce::String (row->guiId) : juce::String();
}

juce::String ErmineDeviceImpV010800::keyOfKnob (int command, int bank, int knob) const
{
    if (bank < 0 || bank > 1 || knob < 0 || knob >= 8 || command < Seq::knobCC || command > Seq::knobRangeHigh)
        return {};
    return ErmineSettingsTableV010800::knobKey (bank, knob, command - Seq::knobCC);
}

juce::String ErmineDeviceImpV010800::keyOfChannelPreset (int row, int channel) const
{
    // Row 0 holds the presets shared by the sequences and rows 1 to 8 those of one sequence. The
    // key counts channels from 0.
    if (row < 0 || row > 8 || channel < 1 || channel > 16)
        return {};
    return ErmineSettingsTableV010800::presetKey (row, channel - 1);
}

void ErmineDeviceImpV010800::handleStatusReport (const juce::uint8* body, int size)
{
    float bpm = 0.0f;
    if (! SequencerReplyHandler::readTempoReport (body, size, bpm))
        return;

    // Casting NaN or a value too large for the integer type is undefined, so such reports are
    // dropped first. The cast then cuts the fraction: 120.7 shows as 120.
    if (! std::isfinite (bpm) || std::abs (bpm) > 1.0e9f)
        return;

    getSettingsPage().updateGuiElementValWithMidiCmd (Cmd::Status_Status_BPM, (unsigned char) ((long long) bpm & 0xFF),
                                                      juce::sendNotificationAsync);
}
} // namespace Solvane
