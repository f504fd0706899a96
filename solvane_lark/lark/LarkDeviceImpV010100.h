#pragma once

#include "LarkClasses.h"
#include "LarkDeviceSettingsV010100.h"
#include "LarkParameterTableV010100.h"
#include "sequencer/SequencerDeviceImp.h"

namespace Solvane
{
/**
    The Lark's implementation for firmware protocol 1.1.0: the shared sequencer
    implementation on the Lark's tables, with its "Settings" and "Sequences" pages. It has
    no bootloader-mode device: the restart into the bootloader and the firmware upload
    run here, on the controller's one port. Controller bytes outside what the controller
    can hold (a ninth sequence, a step beyond 64, an overlong status report) are dropped.
*/
class LarkDeviceImpV010100 : public SequencerDeviceImp<LarkDeviceImp, 0x010100, LarkParameterTableV010100,
                                                       LarkDeviceSettingsV010100, LarkDeviceSeqV010100>
{
public:
    explicit LarkDeviceImpV010100 (AppEnvironment* environment);
    ~LarkDeviceImpV010100() override;

    void requestBootloaderMode() override;
    void stopBootloaderMode() override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;
    bool checkFirmwareFile (const juce::String&) override { return true; }
    juce::MidiMessage getDeviceStorePrmCmd() override;
    bool setDeviceValues (juce::ValueTree* tree) override;

    /** The device's JSON document: version, every setting, each sequence's settings and notes. With a
        tree the settings come from it; the notes always come from the grids. */
    void saveDeviceDataToJson (juce::String& text, juce::DynamicObject* root, juce::ValueTree* tree) override;

    /** Applies a JSON document to the pages; each sequence it holds replaces its tab, a setting it lacks
        keeps its control. A text that is no document, or holds a value the controller cannot hold, is
        refused with a message and changes nothing. */
    void loadDeviceDataFromJson (const juce::String& text, const juce::String& modelName) override;

    CompactWorkerThread* getFirmwareThread() const noexcept { return firmwareThread.get(); }

    /** The controller's clock source or tempo report (both protocols send them alike). */
    struct StatusReport
    {
        int clockSource = -1; // -1: no clock source report
        bool hasTempo = false;
        float bpm = 0.0f;
    };
    static StatusReport readStatusReport (const juce::uint8* body, int size);

    /** A status report's payload unpacks into this many bytes at most; a longer one is dropped. */
    static constexpr int statusReportSize = 32;

protected:
    const SequencerModel& sequencerModel() const override;
    const CompactModel& workerModel() const override;
    void applySettingsDefaults (LarkDeviceSettingsV010100& page) override;
    void copyWriteTables (SequencerSyncJob&) override {}

    void showSetting (int command, unsigned char value) override;
    juce::String keyOfSetting (int command) const override;
    std::vector<std::pair<juce::Component*, juce::String>> shownKeys() override { return getSettingsPage().getShownKeys(); }
    void storeKnob (int, int, int, unsigned char) override {}
    void handleStatusReport (const juce::uint8* body, int size) override;

private:
    std::unique_ptr<CompactWorkerThread> firmwareThread;
    bool uploadFollowsRestart = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LarkDeviceImpV010100)
};
} // namespace Solvane
