#include "SiskinBootloaderDevice.h"

namespace Solvane
{
SiskinBootloaderDevice::SiskinBootloaderDevice (SiskinBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (ModelId::siskinBootloader, implementationToOwn)
{
}

SiskinBootloaderDevice::~SiskinBootloaderDevice() = default;
} // namespace Solvane
