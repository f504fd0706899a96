#include "MartenBootloaderDevice.h"
#include "common/ModelConstants.h"

namespace Solvane
{
MartenBootloaderDevice::MartenBootloaderDevice (MartenBootloaderIDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::martenBootloader), implementationToOwn)
{
}

MartenBootloaderDevice::~MartenBootloaderDevice() = default;

void MartenBootloaderDevice::updateDeviceFirmwareFromFile (juce::String path)
{
    if (implementation == nullptr)
        return;

    if (path.isNotEmpty())
        MARTEN::Firmware::FileLocation = path;

    setStatus (FIRMWARE_UPDATING);
    implementation->startFirmwareUpdate (this);
}
} // namespace Solvane
