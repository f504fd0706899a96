/*
 * Gives the hub's device its application identity and passes a request to stop an update on to the
 * implementation, if present.
 */
#include "ErmineDevice.h"
#include "ErmineDescriptor.h"

namespace Solvane
{
ErmineDevice::ErmineDevice (ErmineDeviceImp* implementationToOwn)
    : ModelDevice (ermineDescriptor().application, implementationToOwn)
{
}

ErmineDevice::~ErmineDevice() = default;

void ErmineDevice::stopFirmwareUpdate()
{
    if (auto* implementation = getImplementation())
        implementation->stopFirmwareUpdate();
}
} // namespace Solvane
