#include "SiskinBootloaderDevice.h"

namespace Solvane
{
SiskinBootloaderDevice::SiskinBootloaderDevice (SiskinBootloaderDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::siskinBootloader), implementationToOwn)
{
}

SiskinBootloaderDevice::~SiskinBootloaderDevice() = default;
} // namespace Solvane
