#pragma once

#include "MartenDeviceImp.h"
#include "MartenDeviceSeqV010400.h"
#include "MartenDeviceSettingsV010400.h"
#include "common/BasicDeviceImp.h"
#include "compact/CompactWorkerThread.h"
#include "sequencer/SequencerSyncJob.h"

namespace Solvane
{
/**
    The Marten's implementation for firmware protocol 1.4.0: owns the settings and
    sequencer pages and the sync and bootloader-request threads, turns the pages
    into the device value tree and back, and handles every message the controller
    sends. Controller bytes outside what the controller can hold (a ninth sequence
    or knob, a step beyond 64, an overlong report) are dropped.
*/
class MartenDeviceImpV010400 : public BasicDeviceImp<MartenDeviceImp, 0x010400>
{
public:
    explicit MartenDeviceImpV010400 (AppEnvironment* environment);
    ~MartenDeviceImpV010400() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 2; }
    bool setDeviceValues (juce::ValueTree* tree) override;
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override;
    void init (int pageIndex) override;
    void enablePages (bool enabled) override;
    juce::var getGuiElementVal (int pageIndex, int command, bool flag) override;
    void requestBootloaderMode() override;
    void stopBootloaderMode() override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    void startSync() override;
    void stopSync() override;
    void startUpdate() override;
    void setDefaultValues() override;
    void processSystemExclusive (int kind, const unsigned char* data, int length, bool incoming) override;
    bool checkFirmwareFile (const juce::String&) override { return true; }
    juce::MidiMessage getDeviceStorePrmCmd() override;

    MartenDeviceSettingsV010400& getSettingsPage();
    MartenDeviceSeqV010400& getSequencerPage();

    CompactWorkerThread* getSyncThread() const noexcept { return syncThread.get(); }
    CompactWorkerThread* getBootloaderThread() const noexcept { return bootloaderThread.get(); }
    SequencerSyncJob* getSyncJob() const;

    /** Writes one sequence to the controller and waits for the end (the page's Import runs it). */
    void updateSequence (int seq);

    /** A tempo report's payload is unpacked into this many bytes at most; a longer one is dropped. */
    static constexpr int reportBufferSize = 32;

private:
    std::unique_ptr<CompactWorkerThread> makeSyncThread (bool readMode, const juce::String& title);
    void advance();
    void handleStatusReport (const juce::uint8* body, int size);

    std::unique_ptr<MartenDeviceSettingsV010400> settingsPage;
    std::unique_ptr<MartenDeviceSeqV010400> sequencerPage;
    std::unique_ptr<CompactWorkerThread> syncThread;
    std::unique_ptr<CompactWorkerThread> bootloaderThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenDeviceImpV010400)
};
} // namespace Solvane
