#include "HeronDevice.h"
#include "HeronDeviceImpV010000.h"

namespace Solvane
{
HeronDevice::HeronDevice (HeronDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::heron), implementationToOwn)
{
}

HeronDevice::~HeronDevice() = default;

std::unique_ptr<HeronDeviceImp> HeronDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<HeronDeviceImpV010000> (environment);
}
} // namespace Solvane
