/*
 * Takes the bootloader description and its table row from the Beluga descriptor; both are
 * dereferenced, so both must be set.
 */
#include "BelugaBootloaderDevice.h"
#include "BelugaDescriptor.h"

namespace Solvane
{
BelugaBootloaderDevice::BelugaBootloaderDevice (BelugaBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (*belugaDescriptor().bootloader, *belugaDescriptor().bootloaderRow, implementationToOwn)
{
}

BelugaBootloaderDevice::~BelugaBootloaderDevice() = default;
} // namespace Solvane
