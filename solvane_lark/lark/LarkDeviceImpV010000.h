#pragma once

#include "LarkClasses.h"
#include "LarkDeviceSettingsV010000.h"
#include "LarkSettingsTableV010000.h"
#include "sequencer/SequencerDeviceImp.h"

namespace Solvane
{
/**
    The Lark's implementation for firmware protocol 1.0.0: the shared sequencer
    implementation on the first protocol's tables, with its "Device Settings" and "Seq"
    pages. Its steps carry no ratchet, a sequence holds 64 notes and only the fixed
    velocity is synced, loaded and stored among the settings. The application builds the
    1.1 implementation; this one is built by whoever hands it to a LarkDevice.

    The first protocol has no restart into the bootloader: an upload whose first block goes
    unanswered fails.
*/
class LarkDeviceImpV010000 : public SequencerDeviceImp<LarkDeviceImp, 0x010000, LarkSettingsTableV010000,
                                                       LarkDeviceSettingsV010000, LarkDeviceSeqV010000>
{
public:
    explicit LarkDeviceImpV010000 (AppEnvironment* environment);
    ~LarkDeviceImpV010000() override;

    void requestBootloaderMode() override;
    void stopBootloaderMode() override {}
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;
    bool checkFirmwareFile (const juce::String&) override { return true; }
    juce::MidiMessage getDeviceStorePrmCmd() override;
    bool setDeviceValues (juce::ValueTree* tree) override;

    /** Each page inside its own scrolling viewport, made with the page and kept for the implementation's
        life: the hand-laid pages keep their size however small the hub's area is. */
    juce::Component* getPage (int index) override;

    /** The device's JSON preset: version, the fixed velocity, each sequence's settings and notes. With a
        tree the settings come from it; the notes always come from the grids. */
    void saveDeviceDataToJson (juce::String& text, juce::DynamicObject* root, juce::ValueTree* tree) override;

    /** Applies a JSON preset; each sequence it holds replaces its tab. A text that is no preset, or holds
        a note the controller cannot hold, is refused with a message and changes nothing. */
    void loadDeviceDataFromJson (const juce::String& text, const juce::String& modelName) override;

    /** The preset's sequences as value-tree children ("Seq1" to "Seq8"), or the reason it is refused. */
    static juce::String parseJsonPreset (const juce::String& text, juce::ValueTree& sequences, juce::var& fixedVelocity);

    CompactWorkerThread* getFirmwareThread() const noexcept { return firmwareThread.get(); }

protected:
    const SequencerModel& sequencerModel() const override;
    const CompactModel& workerModel() const override;
    void applySettingsDefaults (LarkDeviceSettingsV010000& page) override;
    void copyWriteTables (SequencerSyncJob&) override {}

    void showSetting (int command, unsigned char value) override;
    void storeKnob (int, int, int, unsigned char) override {}
    void handleStatusReport (const juce::uint8* body, int size) override;

private:
    std::unique_ptr<CompactWorkerThread> firmwareThread;
    std::unique_ptr<juce::Viewport> settingsViewport, sequencerViewport; // view the pages, do not own them

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LarkDeviceImpV010000)
};
} // namespace Solvane
