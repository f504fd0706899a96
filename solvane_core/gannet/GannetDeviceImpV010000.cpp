#include "GannetDeviceImpV010000.h"
#include "GannetModelV010000.h"

namespace Solvane
{
GannetDeviceImpV010000::GannetDeviceImpV010000 (AppEnvironment* environmentToUse)
    : CompactDeviceImp (environmentToUse, gannetModelV010000())
{
}

GannetDeviceImpV010000::~GannetDeviceImpV010000() = default;

GannetDeviceSettingsV010000& GannetDeviceImpV010000::getSettingsPage()
{
    return static_cast<GannetDeviceSettingsV010000&> (getCompactPage());
}

GannetSyncThreadV010000* GannetDeviceImpV010000::getSyncThread() const noexcept
{
    return static_cast<GannetSyncThreadV010000*> (getCompactSyncThread());
}

GannetFirmwareUpdateThreadV010000* GannetDeviceImpV010000::getFirmwareThread() const noexcept
{
    return static_cast<GannetFirmwareUpdateThreadV010000*> (getCompactFirmwareThread());
}

GannetBootloaderThreadV010000* GannetDeviceImpV010000::getBootloaderThread() const noexcept
{
    return static_cast<GannetBootloaderThreadV010000*> (getCompactBootloaderThread());
}

std::unique_ptr<CompactSettingsPage> GannetDeviceImpV010000::createPage()
{
    return std::make_unique<GannetDeviceSettingsV010000> (environment, device);
}

std::unique_ptr<CompactWorkerThread> GannetDeviceImpV010000::createSyncThread (bool readMode)
{
    return std::make_unique<GannetSyncThreadV010000> (environment, device, readMode);
}

std::unique_ptr<CompactWorkerThread> GannetDeviceImpV010000::createBootloaderThread()
{
    return std::make_unique<GannetBootloaderThreadV010000> (environment, device);
}

std::unique_ptr<CompactWorkerThread> GannetDeviceImpV010000::createFirmwareThread (const juce::String& path)
{
    return std::make_unique<GannetFirmwareUpdateThreadV010000> (environment, device, path, "Firmware Update");
}
} // namespace Solvane
