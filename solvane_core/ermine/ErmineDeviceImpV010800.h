#pragma once

#include "ErmineDeviceImp.h"
#include "ErmineDeviceSeqV010800.h"
#include "ErmineDeviceSettingsV010800.h"
#include "common/BasicDeviceImp.h"
#include "compact/CompactWorkerThread.h"
#include "sequencer/SequencerSyncJob.h"

namespace Solvane
{
/**
    The Ermine's implementation for firmware protocol 1.8 (it reports 1.8.1): owns
    the settings and sequencer pages, the sync thread (which also fetches and writes
    single sequences) and the bootloader-request thread; turns the pages into the
    device value tree and back, and handles every message the controller sends.
    Controller bytes outside what the controller can hold (a ninth sequence, a step
    from 64 on, a length above 64, a knob bank beyond B) are dropped.
*/
class ErmineDeviceImpV010800 : public BasicDeviceImp<ErmineDeviceImp, 0x010801>
{
public:
    explicit ErmineDeviceImpV010800 (AppEnvironment* environment);
    ~ErmineDeviceImpV010800() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 2; }
    bool setDeviceValues (juce::ValueTree* tree) override;
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override;
    void init (int pageIndex) override;
    void enablePages (bool enabled) override;
    juce::var getGuiElementVal (int pageIndex, int command, bool flag) override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    void startSync() override;
    void stopSync() override;
    void startUpdate() override;
    void setDefaultValues() override;
    void processSystemExclusive (int kind, const unsigned char* data, int length, bool incoming) override;

    ErmineDeviceSettingsV010800& getSettingsPage();
    ErmineDeviceSeqV010800& getSequencerPage();

    CompactWorkerThread* getSyncThread() const noexcept { return syncThread.get(); }
    CompactWorkerThread* getBootloaderThread() const noexcept { return bootloaderThread.get(); }
    SequencerSyncJob* getSyncJob() const;

    /** Writes one sequence to the controller (the page's Import runs it). */
    void updateSequence (int seq);

    /** Empties a sequence's grid and reads it from the controller, its information first, then each step. */
    void fetchSequence (int seq);

    /** A tempo report's payload is unpacked into this many bytes at most; a longer one is dropped. */
    static constexpr int reportBufferSize = 32;

private:
    std::unique_ptr<CompactWorkerThread> makeSyncThread (bool readMode, const juce::String& title);
    void advance();
    void handleStatusReport (const juce::uint8* body, int size);

    std::unique_ptr<ErmineDeviceSettingsV010800> settingsPage;
    std::unique_ptr<ErmineDeviceSeqV010800> sequencerPage;
    std::unique_ptr<CompactWorkerThread> syncThread;
    std::unique_ptr<CompactWorkerThread> bootloaderThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDeviceImpV010800)
};
} // namespace Solvane
