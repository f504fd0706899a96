/*
 * Gives the shared forwarding device the Heron bootloader's identity, looked up by its ModelId,
 * and the implementation.
 */
#include "HeronBootloaderDevice.h"

namespace Solvane
{
HeronBootloaderDevice::HeronBootloaderDevice (HeronBootloaderDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::heronBootloader), implementationToOwn)
{
}

HeronBootloaderDevice::~HeronBootloaderDevice() = default;
} // namespace Solvane
