#include "PloverDeviceBootloader.h"

namespace Solvane
{
PloverDeviceBootloader::PloverDeviceBootloader (BootloaderIDeviceImp* implementationToOwn)
    : BootloaderModeDevice (ModelId::ploverBootloader, implementationToOwn)
{
}

PloverDeviceBootloader::~PloverDeviceBootloader() = default;
} // namespace Solvane
