#include "PloverDeviceBootloader.h"

namespace Solvane
{
PloverDeviceBootloader::PloverDeviceBootloader (BootloaderIDeviceImp* implementationToOwn)
    : ForwardingDevice (getModelIdentity (ModelId::ploverBootloader), implementationToOwn)
{
}

PloverDeviceBootloader::~PloverDeviceBootloader() = default;
} // namespace Solvane
