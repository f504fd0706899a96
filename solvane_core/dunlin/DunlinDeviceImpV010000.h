#pragma once

#include "DunlinBootloaderThreadV010000.h"
#include "DunlinDeviceImp.h"
#include "DunlinDeviceSettingsV010000.h"
#include "DunlinFirmwareUpdateThreadV010000.h"
#include "DunlinSyncThreadV010000.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/**
    The Dunlin's implementation for firmware protocol 1.0.0: owns the settings page
    and the worker threads, sends the product request and handles every message the
    Dunlin sends (versions, parameter values, live reports, acknowledgements).
*/
class DunlinDeviceImpV010000 : public BasicDeviceImp<DunlinDeviceImp, 0x010000>
{
public:
    explicit DunlinDeviceImpV010000 (AppEnvironment* environment);
    ~DunlinDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 1; }
    bool setDeviceValues (juce::ValueTree* tree) override;
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override;
    void init (int) override {}
    void enablePages (bool enabled) override;
    juce::var getGuiElementVal (int pageIndex, int command, bool flag) override;
    void requestBootloaderMode() override;
    void stopBootloaderMode() override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    void saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values) override;
    void loadDeviceDataFromJson (const juce::String&, const juce::String&) override {}
    void startSync() override;
    void stopSync() override;
    void startUpdate() override;
    void setDefaultValues() override;
    void processSystemExclusive (int, const unsigned char*, int, bool) override {}
    bool checkFirmwareFile (const juce::String&) override { return true; }
    juce::MidiMessage getDeviceStorePrmCmd() override;

    /** The page, made on first use. */
    DunlinDeviceSettingsV010000& getSettingsPage();

    DunlinSyncThreadV010000* getSyncThread() const noexcept { return syncThread.get(); }
    DunlinFirmwareUpdateThreadV010000* getFirmwareThread() const noexcept { return firmwareThread.get(); }
    DunlinBootloaderThreadV010000* getBootloaderThread() const noexcept { return bootloaderThread.get(); }

    /** Output monitor reports are unpacked into a buffer of this many bytes; longer ones are ignored. */
    static constexpr int monitorBufferSize = 32;

private:
    void startTransfer (bool readMode);
    void completeAnswer();
    void showMonitorReport (const juce::uint8* packed, int packedLength);
    void showKeybedNote (const juce::uint8* body);

    std::unique_ptr<DunlinDeviceSettingsV010000> page;
    std::unique_ptr<DunlinSyncThreadV010000> syncThread;
    std::unique_ptr<DunlinFirmwareUpdateThreadV010000> firmwareThread;
    std::unique_ptr<DunlinBootloaderThreadV010000> bootloaderThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceImpV010000)
};
} // namespace Solvane
