#pragma once

#include "ErmineClasses.h"
#include "ErmineDeviceSettingsV010800.h"
#include "ErmineSettingsTableV010800.h"
#include "sequencer/SequencerDeviceImp.h"

namespace Solvane
{
/**
    The Ermine's implementation for firmware protocol 1.8 (it reports 1.8.1): the
    shared sequencer implementation with the Ermine's tables; its sync thread also
    fetches single sequences; it keeps the knobs and channel presets the controller
    reports and shows its tempo.
    Controller bytes outside what the controller can hold (a ninth sequence, a step
    from 64 on, a length above 64, a knob bank beyond B) are dropped.
*/
class ErmineDeviceImpV010800 : public SequencerDeviceImp<ErmineDeviceImp, 0x010801, ErmineSettingsTableV010800,
                                                         ErmineDeviceSettingsV010800, ErmineDeviceSeqV010800>
{
public:
    explicit ErmineDeviceImpV010800 (AppEnvironment* environment);

    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;

    /** Empties a sequence's grid and reads it from the controller, its information first, then each step. */
    void fetchSequence (int seq);

    /** A tempo report's payload is unpacked into this many bytes at most; a longer one is dropped. */

protected:
    const SequencerModel& sequencerModel() const override;
    const CompactModel& workerModel() const override;
    void applySettingsDefaults (ErmineDeviceSettingsV010800& page) override;
    void copyWriteTables (SequencerSyncJob& job) override;
    void wireSequencerPage (ErmineDeviceSeqV010800& page) override;
    void storeKnob (int command, int bank, int knob, unsigned char value) override;
    void storeChannelPreset (int row, int channel, unsigned char program) override;

    juce::String keyOfSetting (int command) const override;
    juce::String keyOfKnob (int command, int bank, int knob) const override;
    juce::String keyOfChannelPreset (int row, int channel) const override;
    std::vector<std::pair<juce::Component*, juce::String>> shownKeys() override { return getSettingsPage().getShownKeys(); }
    void handleStatusReport (const juce::uint8* body, int size) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDeviceImpV010800)
};
} // namespace Solvane
