#include "FinchDevice.h"
#include "FinchDeviceImpV010000.h"

namespace Solvane
{
FinchDevice::FinchDevice (FinchDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::finch), implementationToOwn)
{
}

FinchDevice::~FinchDevice() = default;

std::unique_ptr<FinchDeviceImp> FinchDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<FinchDeviceImpV010000> (environment);
}
} // namespace Solvane
