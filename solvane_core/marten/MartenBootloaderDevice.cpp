#include "MartenBootloaderDevice.h"

namespace Solvane
{
MartenBootloaderDevice::MartenBootloaderDevice (MartenBootloaderIDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::martenBootloader), implementationToOwn)
{
}

MartenBootloaderDevice::~MartenBootloaderDevice() = default;
} // namespace Solvane
