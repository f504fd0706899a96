#pragma once

#include "HeronClasses.h"
#include "HeronDeviceSettingsV010000.h"
#include "HeronMessages.h"
#include "tabledriven/TableDeviceImp.h"

namespace Solvane
{
/**
    The Heron's implementation for firmware protocol 1.0.0. It owns the Heron's
    parameter state and the reserved bytes each group reported, makes the pages on
    first request, starts the sync and bootloader-request threads, turns the
    controller's replies into parameter values and supplies and applies the
    values kept in project files.
*/
class HeronDeviceImpV010000 : public TableDriven::TableDeviceImp<HeronDeviceImp, 0x010000, Heron::HeronTables,
                                                                 HeronSyncThreadV010000, HeronBootloaderThreadV010000>
{
public:
    explicit HeronDeviceImpV010000 (AppEnvironment* environment);
    ~HeronDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 2; }
    void enablePages (bool enabled) override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void processIncomingMidi (juce::MidiMessage& message) override;

    const Heron::HeronReservedBytes& getReservedBytes() const noexcept { return reserved; }
    juce::Component* getPageIfMade (int index) const;
    HeronDeviceSettingsV010000* getSettingsPageIfMade() const;

private:
    void startTransfer (bool readDirection) override;
    std::vector<Heron::Parameter> parametersRead() const override;

    Heron::HeronReservedBytes reserved;
    std::unique_ptr<juce::Component> pages[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronDeviceImpV010000)
};
} // namespace Solvane
