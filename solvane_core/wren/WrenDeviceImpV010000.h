#pragma once

#include "WrenDeviceImp.h"
#include "WrenDeviceSeqV010000.h"
#include "WrenDeviceSettingsV010000.h"
#include "WrenDeviceFWUpdatePageV010000.h"
#include "compact/CompactWorkerThread.h"
#include "sequencer/SequencerSyncJob.h"

namespace Solvane
{
/** The Wren's sync thread: the shared worker thread, running the sequencer family's sync job on the Wren's tables. */
using WrenSyncThreadV010000 = CompactWorkerThread;

/**
    The Wren's implementation for firmware protocol 1.0.0: owns its three pages ("Device
    Settings", "Sequencer" and "Firmware Update"), its sync thread and the thread that asks the
    controller into its bootloader, sends the product request and handles every message the controller sends, moving
    the device status on for the hub and the waiting thread.
*/
class WrenDeviceImpV010000 : public WrenDeviceImp
{
public:
    explicit WrenDeviceImpV010000 (AppEnvironment* environment);
    ~WrenDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 3; }
    bool setDeviceValues (juce::ValueTree* tree) override;
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override;
    void init (int pageIndex) override;
    void enablePages (bool enabled) override;
    juce::var getGuiElementVal (int pageIndex, int code, bool flag) override;
    void requestBootloaderMode() override;
    void stopBootloaderMode() override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override {} // the upload runs in the bootloader mode
    void processIncomingMidi (juce::MidiMessage& message) override;
    void saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values) override;
    void loadDeviceDataFromJson (const juce::String&, const juce::String&) override {}
    void startSync() override
    {
        startTransfer (true, "Syncing...");
        syncThread->launch();
    }

    void stopSync() override;
    void startUpdate() override
    {
        startTransfer (false, "Loading");
        syncThread->launch();
    }

    void setDefaultValues() override;
    int getVersion() override { return version; }
    void processSystemExclusive (int, const unsigned char*, int, bool) override {}
    bool checkFirmwareFile (const juce::String& path) override;
    void setDevice (Device* deviceToUse) override { device = deviceToUse; }
    juce::MidiMessage getDeviceStorePrmCmd() override;
    AppEnvironment* getEnvironment() const override { return environment; }

    /** The settings page, made on first use. */
    WrenDeviceSettingsV010000& getSettingsPage();
    WrenDeviceSettingsV010000* getSettingsPageIfMade() const noexcept { return settingsPage.get(); }

    /** The sequencer page, made on first use. */
    WrenDeviceSeqV010000& getSequencerPage();
    WrenDeviceSeqV010000* getSequencerPageIfMade() const noexcept { return sequencerPage.get(); }

    WrenSyncThreadV010000* getSyncThread() const noexcept { return syncThread.get(); }

    /** The running or last transfer's job; null before the first. */
    SequencerSyncJob* getSyncJob() const;

    /** Writes one sequence to the controller (the page's Import runs it). */
    void updateSequence (int seq);

    static constexpr int version = 0x010000;

private:
    void startTransfer (bool readMode, const juce::String& title);
    void handleSequenceReply (int command, const juce::uint8* body, int size);
    void handleReport (int command, const juce::uint8* body, int size);
    void handleSingleValue (int command, const juce::uint8* body, int size);
    void answerStep (const juce::uint8* body, int size);
    juce::var sequenceToJson (int seq, const juce::ValueTree* values);

    AppEnvironment* environment; // not owned
    Device* device = nullptr;    // not owned
    std::unique_ptr<WrenDeviceSettingsV010000> settingsPage;
    std::unique_ptr<WrenDeviceSeqV010000> sequencerPage;
    std::unique_ptr<WrenDeviceFWUpdatePageV010000> firmwarePage;
    std::unique_ptr<WrenSyncThreadV010000> syncThread;
    std::unique_ptr<CompactWorkerThread> bootloaderThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenDeviceImpV010000)
};
} // namespace Solvane
