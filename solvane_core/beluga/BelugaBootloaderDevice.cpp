#include "BelugaBootloaderDevice.h"

namespace Solvane
{
BelugaBootloaderDevice::BelugaBootloaderDevice (BelugaBootloaderDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::belugaBootloader), implementationToOwn)
{
}

BelugaBootloaderDevice::~BelugaBootloaderDevice() = default;
} // namespace Solvane
