#pragma once

#include "MartenClasses.h"
#include "MartenDeviceSettingsV010400.h"
#include "MartenSettingsTableV010400.h"
#include "sequencer/SequencerDeviceImp.h"

namespace Solvane
{
/**
    The Marten's implementation for firmware protocol 1.4.0: the shared sequencer
    implementation with the Marten's tables; it keeps the knobs the controller reports
    and shows its tempo. Controller bytes outside what the controller can hold (a ninth sequence
    or knob, a step beyond 64, an overlong report) are dropped.
*/
class MartenDeviceImpV010400 : public SequencerDeviceImp<MartenDeviceImp, 0x010400, MartenSettingsTableV010400,
                                                         MartenDeviceSettingsV010400, MartenDeviceSeqV010400>
{
public:
    explicit MartenDeviceImpV010400 (AppEnvironment* environment);
    ~MartenDeviceImpV010400() override;

    void requestBootloaderMode() override;
    void stopBootloaderMode() override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    bool checkFirmwareFile (const juce::String&) override { return true; }
    juce::MidiMessage getDeviceStorePrmCmd() override;

    /** A tempo report's payload is unpacked into this many bytes at most; a longer one is dropped. */

protected:
    const SequencerModel& sequencerModel() const override;
    const CompactModel& workerModel() const override;
    void applySettingsDefaults (MartenDeviceSettingsV010400& page) override;
    void copyWriteTables (SequencerSyncJob& job) override;

    void storeKnob (int command, int bank, int knob, unsigned char value) override;

    juce::String keyOfSetting (int command) const override;
    juce::String keyOfKnob (int command, int bank, int knob) const override;
    std::vector<std::pair<juce::Component*, juce::String>> shownKeys() override { return getSettingsPage().getShownKeys(); }
    void handleStatusReport (const juce::uint8* body, int size) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenDeviceImpV010400)
};
} // namespace Solvane
