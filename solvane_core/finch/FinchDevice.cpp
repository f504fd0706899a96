/*
 * Binds the generic model device to the Finch: the constructor passes on the descriptor's
 * application identity, and createImplementation supplies the object that speaks the protocol.
 */
#include "FinchDevice.h"
#include "FinchDescriptor.h"
#include "FinchDeviceImpV010000.h"

namespace Solvane
{
FinchDevice::FinchDevice (FinchDeviceImp* implementationToOwn)
    : ModelDevice (finchDescriptor().application, implementationToOwn)
{
}

FinchDevice::~FinchDevice() = default;

std::unique_ptr<FinchDeviceImp> FinchDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<FinchDeviceImpV010000> (environment);
}
} // namespace Solvane
