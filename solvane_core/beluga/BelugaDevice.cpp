#include "BelugaDevice.h"
#include "BelugaDescriptor.h"
#include "BelugaDeviceImpV010000.h"

namespace Solvane
{
BelugaDevice::BelugaDevice (BelugaDeviceImp* implementationToOwn)
    : ModelDevice (belugaDescriptor().application, implementationToOwn)
{
}

BelugaDevice::~BelugaDevice()
{
    // The pages and their upload go while this device is whole: the upload leaves it on its way out.
    implementation.reset();
}

std::unique_ptr<BelugaDeviceImp> BelugaDevice::createImplementation (AppEnvironment* environment)
{
    auto fresh = std::make_unique<BelugaDeviceImpV010000> (environment);

    if (implementation != nullptr)
        fresh->takeOverFrom (*implementation);

    return fresh;
}
} // namespace Solvane
