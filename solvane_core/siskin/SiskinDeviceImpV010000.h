#pragma once

#include "SiskinBootloaderThreadV010000.h"
#include "SiskinDeviceImp.h"
#include "SiskinSettingsPage.h"
#include "SiskinSyncThreadV010000.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/**
    The Siskin's implementation for firmware protocol 1.0.0. It owns the Siskin's
    parameter state, makes the pages on first request, starts the sync and
    bootloader-request threads, turns the controller's replies into parameter
    values and supplies and applies the values kept in project files.

    A re-read the controller asks for (42 or 1D) starts a sync only when the
    device is ready, is queued behind a running transfer, and is ignored while a
    firmware update or the bootloader is in charge.
*/
class SiskinDeviceImpV010000 : public BasicDeviceImp<SiskinDeviceImp, 0x010000>
{
public:
    explicit SiskinDeviceImpV010000 (AppEnvironment* environment);
    ~SiskinDeviceImpV010000() override;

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

    Siskin::ParameterState& getState() noexcept { return state; }
    SiskinSyncThreadV010000* getSyncThread() const noexcept { return syncThread.get(); }
    SiskinBootloaderThreadV010000* getBootloaderThread() const noexcept { return bootloaderThread.get(); }
    SiskinSettingsPage* getPageIfMade (int index) const;

    static constexpr int productReplySize = 14;

private:
    void startTransfer (bool readDirection);
    void rereadRequested();

    Siskin::ParameterState state;
    std::unique_ptr<SiskinSettingsPage> pages[3];
    std::unique_ptr<SiskinSyncThreadV010000> syncThread;
    std::unique_ptr<SiskinBootloaderThreadV010000> bootloaderThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinDeviceImpV010000)
};
} // namespace Solvane
