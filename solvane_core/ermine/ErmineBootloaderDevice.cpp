#include "ErmineBootloaderDevice.h"

namespace Solvane
{
ErmineBootloaderDevice::ErmineBootloaderDevice (IDeviceImp* implementationToOwn)
    : BootloaderModeDevice (ModelId::ermineBootloader, implementationToOwn)
{
}

ErmineBootloaderDevice::~ErmineBootloaderDevice() = default;
} // namespace Solvane
