/*
 * Builds the Siskin's bootloader-mode device from the descriptor's bootloader identity and row;
 * both are dereferenced, so both must be set.
 */
#include "SiskinBootloaderDevice.h"
#include "SiskinDescriptor.h"

namespace Solvane
{
SiskinBootloaderDevice::SiskinBootloaderDevice (SiskinBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (*siskinDescriptor().bootloader, *siskinDescriptor().bootloaderRow, implementationToOwn)
{
}

SiskinBootloaderDevice::~SiskinBootloaderDevice() = default;
} // namespace Solvane
