#include "HeronBootloaderDevice.h"

namespace Solvane
{
HeronBootloaderDevice::HeronBootloaderDevice (HeronBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (ModelId::heronBootloader, implementationToOwn)
{
}

HeronBootloaderDevice::~HeronBootloaderDevice() = default;
} // namespace Solvane
