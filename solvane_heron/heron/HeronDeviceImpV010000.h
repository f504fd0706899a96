#pragma once

#include "HeronBootloaderThreadV010000.h"
#include "HeronDeviceImp.h"
#include "HeronDeviceSettingsV010000.h"
#include "HeronMessages.h"
#include "HeronSyncThreadV010000.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/**
    The Heron's implementation for firmware protocol 1.0.0. It owns the Heron's
    parameter state and the reserved bytes each group reported, makes the pages on
    first request, starts the sync and bootloader-request threads, turns the
    controller's replies into parameter values and supplies and applies the
    values kept in project files.
*/
class HeronDeviceImpV010000 : public BasicDeviceImp<HeronDeviceImp, 0x010000>
{
public:
    explicit HeronDeviceImpV010000 (AppEnvironment* environment);
    ~HeronDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 2; }
    bool setDeviceValues (juce::ValueTree* tree) override;
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override;
    void enablePages (bool enabled) override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    void startSync() override;
    void stopSync() override;
    void startUpdate() override;
    void setDefaultValues() override;

    Heron::ParameterState& getState() noexcept { return state; }
    const Heron::HeronReservedBytes& getReservedBytes() const noexcept { return reserved; }
    HeronSyncThreadV010000* getSyncThread() const noexcept { return syncThread.get(); }
    HeronBootloaderThreadV010000* getBootloaderThread() const noexcept { return bootloaderThread.get(); }
    juce::Component* getPageIfMade (int index) const;
    HeronDeviceSettingsV010000* getSettingsPageIfMade() const;

private:
    void startTransfer (bool readDirection);

    Heron::ParameterState state;
    Heron::HeronReservedBytes reserved;
    std::unique_ptr<juce::Component> pages[2];
    std::unique_ptr<HeronSyncThreadV010000> syncThread;
    std::unique_ptr<HeronBootloaderThreadV010000> bootloaderThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronDeviceImpV010000)
};
} // namespace Solvane
