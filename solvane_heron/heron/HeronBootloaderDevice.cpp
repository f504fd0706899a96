/*
 * Passes identity, row and implementation straight to BootloaderModeDevice, adding no work of its
 * own; the destructor is defaulted here, outside the header.
 */
#include "HeronBootloaderDevice.h"

namespace Solvane
{
HeronBootloaderDevice::HeronBootloaderDevice (const ModelIdentity& identity, const BootloaderRow& row,
                                              HeronBootloaderDeviceImp* implementationToOwn)
    : BootloaderModeDevice (identity, row, implementationToOwn)
{
}

HeronBootloaderDevice::~HeronBootloaderDevice() = default;
} // namespace Solvane
