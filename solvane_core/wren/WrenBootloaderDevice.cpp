/*
 * Ties the shared bootloader-mode device to the Wren's bootloader identity and row, both of which
 * the descriptor must have set.
 */
#include "WrenBootloaderDevice.h"
#include "WrenDescriptor.h"

namespace Solvane
{
WrenBootloaderDevice::WrenBootloaderDevice (WrenBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (*wrenDescriptor().bootloader, *wrenDescriptor().bootloaderRow, implementationToOwn)
{
}

WrenBootloaderDevice::~WrenBootloaderDevice() = default;
} // namespace Solvane
