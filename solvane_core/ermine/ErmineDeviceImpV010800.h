#pragma once

#include "ErmineDeviceImp.h"
#include "ErmineDeviceSeqV010800.h"
#include "ErmineDeviceSettingsV010800.h"
#include "ErmineSettingsTableV010800.h"
#include "sequencer/SequencerDeviceImp.h"

namespace Solvane
{
/**
    The Ermine's implementation for firmware protocol 1.8 (it reports 1.8.1): the
    shared sequencer implementation with the Ermine's tables; its sync thread also
    fetches single sequences, and it handles every message the controller sends.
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
    void processIncomingMidi (juce::MidiMessage& message) override;
    void processSystemExclusive (int kind, const unsigned char* data, int length, bool incoming) override;

    /** Empties a sequence's grid and reads it from the controller, its information first, then each step. */
    void fetchSequence (int seq);

    /** A tempo report's payload is unpacked into this many bytes at most; a longer one is dropped. */
    static constexpr int reportBufferSize = 32;

protected:
    const SequencerModel& sequencerModel() const override;
    const CompactModel& workerModel() const override;
    void applySettingsDefaults (ErmineDeviceSettingsV010800& page) override;
    void copyWriteTables (SequencerSyncJob& job) override;
    void wireSequencerPage (ErmineDeviceSeqV010800& page) override;

private:
    void advance();
    bool replyAnswers = true; // the reply being handled answers the sync's request (or none waits)
    void handleStatusReport (const juce::uint8* body, int size);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDeviceImpV010800)
};
} // namespace Solvane
