#include "SiskinBootloaderDevice.h"
#include "common/ModelConstants.h"

namespace Solvane
{
SiskinBootloaderDevice::SiskinBootloaderDevice (SiskinBootloaderDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::siskinBootloader), implementationToOwn)
{
}

SiskinBootloaderDevice::~SiskinBootloaderDevice() = default;

void SiskinBootloaderDevice::updateDeviceFirmwareFromFile (juce::String path)
{
    if (implementation == nullptr)
        return;

    Siskin::Firmware::FileLocation = path;
    setStatus (FIRMWARE_UPDATING);
    implementation->startFirmwareUpdate (this);
}
} // namespace Solvane
