#include "BelugaDevice.h"
#include "BelugaDescriptor.h"
#include "BelugaDeviceImpV010000.h"

namespace Solvane
{
BelugaDevice::BelugaDevice (BelugaDeviceImp* implementationToOwn)
    : ModelDevice (belugaDescriptor().application, implementationToOwn)
{
}

BelugaDevice::~BelugaDevice() = default;

std::unique_ptr<BelugaDeviceImp> BelugaDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<BelugaDeviceImpV010000> (environment);
}
} // namespace Solvane
