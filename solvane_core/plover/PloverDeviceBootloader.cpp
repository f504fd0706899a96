/*
 * Builds the bootloader-mode device from the descriptor's bootloader identity and row, handing the
 * given implementation to its base class.
 */
#include "PloverDeviceBootloader.h"
#include "PloverDescriptor.h"

namespace Solvane
{
PloverDeviceBootloader::PloverDeviceBootloader (BootloaderIDeviceImp* implementationToOwn)
    : BootloaderModeDevice (*ploverDescriptor().bootloader, *ploverDescriptor().bootloaderRow, implementationToOwn)
{
}

PloverDeviceBootloader::~PloverDeviceBootloader() = default;
} // namespace Solvane
