/*
 * Ties the Heron's application identity to the shared ModelDevice and makes a new protocol 1.0.0
 * implementation at each call of createImplementation.
 */
#include "HeronDevice.h"
#include "HeronDescriptor.h"
#include "HeronDeviceImpV010000.h"

namespace Solvane
{
HeronDevice::HeronDevice (HeronDeviceImp* implementationToOwn)
    : ModelDevice (heronDescriptor().application, implementationToOwn)
{
}

HeronDevice::~HeronDevice() = default;

std::unique_ptr<HeronDeviceImp> HeronDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<HeronDeviceImpV010000> (environment);
}
} // namespace Solvane
