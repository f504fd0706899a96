#pragma once

#include "GannetBootloaderThreadV010000.h"
#include "GannetDeviceImp.h"
#include "GannetDeviceSettingsV010000.h"
#include "GannetFirmwareUpdateThreadV010000.h"
#include "GannetSyncThreadV010000.h"
#include "compact/CompactDeviceImp.h"

namespace Solvane
{
/**
    The Gannet's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Gannet's page and threads. The Gannet sends no
    reports: a longer message only answers a waiting request.
*/
class GannetDeviceImpV010000 : public CompactDeviceImp<GannetDeviceImp>
{
public:
    explicit GannetDeviceImpV010000 (AppEnvironment* environment);
    ~GannetDeviceImpV010000() override;

    /** The page, made on first use. */
    GannetDeviceSettingsV010000& getSettingsPage();

    GannetSyncThreadV010000* getSyncThread() const noexcept;
    GannetFirmwareUpdateThreadV010000* getFirmwareThread() const noexcept;
    GannetBootloaderThreadV010000* getBootloaderThread() const noexcept;

protected:
    std::unique_ptr<CompactSettingsPage> createPage() override;
    std::unique_ptr<CompactWorkerThread> createSyncThread (bool readMode) override;
    std::unique_ptr<CompactWorkerThread> createBootloaderThread() override;
    std::unique_ptr<CompactWorkerThread> createFirmwareThread (const juce::String& path) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GannetDeviceImpV010000)
};
} // namespace Solvane
