#include "BelugaDevice.h"
#include "BelugaDeviceImpV010000.h"

namespace Solvane
{
BelugaDevice::BelugaDevice (BelugaDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::beluga), implementationToOwn)
{
}

BelugaDevice::~BelugaDevice() = default;

std::unique_ptr<BelugaDeviceImp> BelugaDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<BelugaDeviceImpV010000> (environment);
}
} // namespace Solvane
