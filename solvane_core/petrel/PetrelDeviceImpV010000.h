#pragma once

#include "PetrelBootloaderThreadV010000.h"
#include "PetrelDeviceImp.h"
#include "PetrelDeviceSettingsV010000.h"
#include "PetrelFirmwareUpdateThreadV010000.h"
#include "PetrelSyncThreadV010000.h"
#include "compact/CompactDeviceImp.h"

namespace Solvane
{
/**
    The Petrel's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Petrel's page and threads. Besides the parameter
    values it shows the notes the controller's keybed plays and its output
    monitor, the voltages of its four outputs.
*/
class PetrelDeviceImpV010000 : public CompactDeviceImp<PetrelDeviceImp>
{
public:
    explicit PetrelDeviceImpV010000 (AppEnvironment* environment);
    ~PetrelDeviceImpV010000() override;

    /** The page, made on first use. */
    PetrelDeviceSettingsV010000& getSettingsPage();

    PetrelSyncThreadV010000* getSyncThread() const noexcept;
    PetrelFirmwareUpdateThreadV010000* getFirmwareThread() const noexcept;
    PetrelBootloaderThreadV010000* getBootloaderThread() const noexcept;

    static constexpr int keybedReport = 0x20;
    static constexpr int monitorReport = 0x21;
    static constexpr int monitorDataBytes = 7;

protected:
    std::unique_ptr<CompactSettingsPage> createPage() override;
    std::unique_ptr<CompactWorkerThread> createSyncThread (bool readMode) override;
    std::unique_ptr<CompactWorkerThread> createBootloaderThread() override;
    std::unique_ptr<CompactWorkerThread> createFirmwareThread (const juce::String& path) override;
    void handleReport (int command, const juce::uint8* body, int size) override;

private:
    void showMonitorReport (const juce::uint8* body, int size);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PetrelDeviceImpV010000)
};
} // namespace Solvane
