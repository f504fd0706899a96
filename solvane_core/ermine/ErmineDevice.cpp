#include "ErmineDevice.h"

namespace Solvane
{
ErmineDevice::ErmineDevice (ErmineDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::ermine), implementationToOwn)
{
}

ErmineDevice::~ErmineDevice() = default;

void ErmineDevice::updateDeviceFirmwareFromFile (juce::String path)
{
    if (auto* implementation = getImplementation())
        implementation->startFirmwareUpdate (path);
}

void ErmineDevice::stopFirmwareUpdate()
{
    if (auto* implementation = getImplementation())
        implementation->stopFirmwareUpdate();
}
} // namespace Solvane
