/*
 * Builds the bootloader-mode device from the Marten descriptor's bootloader and bootloaderRow;
 * both are dereferenced, so the descriptor must set them.
 */
#include "MartenBootloaderDevice.h"
#include "MartenDescriptor.h"

namespace Solvane
{
MartenBootloaderDevice::MartenBootloaderDevice (MartenBootloaderIDeviceImp* implementationToOwn)
    : BootloaderModeDevice (*martenDescriptor().bootloader, *martenDescriptor().bootloaderRow, implementationToOwn)
{
}

MartenBootloaderDevice::~MartenBootloaderDevice() = default;
} // namespace Solvane
