#include "BelugaBootloaderDevice.h"

namespace Solvane
{
BelugaBootloaderDevice::BelugaBootloaderDevice (BelugaBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (ModelId::belugaBootloader, implementationToOwn)
{
}

BelugaBootloaderDevice::~BelugaBootloaderDevice() = default;
} // namespace Solvane
