/*
 * Hands the shared bootloader device the descriptor's bootloader identity and row, dereferencing
 * both, so the descriptor must hold them.
 */
#include "ErmineBootloaderDevice.h"
#include "ErmineDescriptor.h"

namespace Solvane
{
ErmineBootloaderDevice::ErmineBootloaderDevice (IDeviceImp* implementationToOwn)
    : BootloaderModeDevice (*ermineDescriptor().bootloader, *ermineDescriptor().bootloaderRow, implementationToOwn)
{
}

ErmineBootloaderDevice::~ErmineBootloaderDevice() = default;
} // namespace Solvane
