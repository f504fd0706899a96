#include "PloverDevice.h"
#include "PloverDeviceImpV010000.h"

namespace Solvane
{
PloverDevice::PloverDevice (PloverDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::plover), implementationToOwn)
{
}

PloverDevice::~PloverDevice() = default;

std::unique_ptr<PloverDeviceImp> PloverDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<PloverDeviceImpV010000> (environment);
}
} // namespace Solvane
