#pragma once

#include "DunlinBootloaderThreadV010000.h"
#include "DunlinDeviceImp.h"
#include "DunlinDeviceSettingsV010000.h"
#include "DunlinFirmwareUpdateThreadV010000.h"
#include "DunlinSyncThreadV010000.h"
#include "compact/CompactDeviceImp.h"

namespace Solvane
{
/**
    The Dunlin's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Dunlin's page and threads. Besides the parameter
    values it shows the notes the controller's keybed plays and its output monitor,
    the voltages of its three outputs and the running step.
*/
class DunlinDeviceImpV010000 : public CompactDeviceImp<DunlinDeviceImp>
{
public:
    explicit DunlinDeviceImpV010000 (AppEnvironment* environment);
    ~DunlinDeviceImpV010000() override;

    /** The page, made on first use. */
    DunlinDeviceSettingsV010000& getSettingsPage();

    DunlinSyncThreadV010000* getSyncThread() const noexcept;
    DunlinFirmwareUpdateThreadV010000* getFirmwareThread() const noexcept;
    DunlinBootloaderThreadV010000* getBootloaderThread() const noexcept;

    static constexpr int monitorReport = 0x41;
    static constexpr int keybedReport = 0x44;
    static constexpr int monitorDataBytes = 10;

    /** Output monitor reports are unpacked into a buffer of this many bytes; longer ones are ignored. */
    static constexpr int monitorBufferSize = reportBufferSize;

protected:
    std::unique_ptr<CompactSettingsPage> createPage() override;
    std::unique_ptr<CompactWorkerThread> createSyncThread (bool readMode) override;
    std::unique_ptr<CompactWorkerThread> createBootloaderThread() override;
    std::unique_ptr<CompactWorkerThread> createFirmwareThread (const juce::String& path) override;
    void handleReport (int command, const juce::uint8* body, int size) override;

private:
    void showMonitorReport (const juce::uint8* body, int size);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceImpV010000)
};
} // namespace Solvane
