#include "ErmineBootloaderDevice.h"

namespace Solvane
{
ErmineBootloaderDevice::ErmineBootloaderDevice (IDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::ermineBootloader), implementationToOwn)
{
}

ErmineBootloaderDevice::~ErmineBootloaderDevice() = default;
} // namespace Solvane
