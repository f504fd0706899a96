#include "MartenBootloaderDevice.h"

namespace Solvane
{
MartenBootloaderDevice::MartenBootloaderDevice (MartenBootloaderIDeviceImp* implementationToOwn)
    : BootloaderModeDevice (ModelId::martenBootloader, implementationToOwn)
{
}

MartenBootloaderDevice::~MartenBootloaderDevice() = default;
} // namespace Solvane
