#pragma once

#include "SiskinClasses.h"
#include "SiskinSettingsPage.h"
#include "tabledriven/TableDeviceImp.h"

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
class SiskinDeviceImpV010000 : public TableDriven::TableDeviceImp<SiskinDeviceImp, 0x010000, Siskin::SiskinTables,
                                                                   SiskinSyncThreadV010000, SiskinBootloaderThreadV010000>
{
public:
    explicit SiskinDeviceImpV010000 (AppEnvironment* environment);
    ~SiskinDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 2; }
    void enablePages (bool enabled) override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void processIncomingMidi (juce::MidiMessage& message) override;

    SiskinSettingsPage* getPageIfMade (int index) const;

    static constexpr int productReplySize = 14;

private:
    void startTransfer (bool readDirection) override;
    std::vector<Siskin::Parameter> parametersRead() const override;
    void rereadRequested();

    std::unique_ptr<SiskinSettingsPage> pages[3];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinDeviceImpV010000)
};
} // namespace Solvane
