/*
 * Ties the long-lived Dunlin device to its descriptor's application and creates the implementation
 * for protocol 1.0.0, the one protocol it chooses, whatever the environment.
 */
#include "DunlinDevice.h"
#include "DunlinDescriptor.h"
#include "DunlinDeviceImpV010000.h"

namespace Solvane
{
DunlinDevice::DunlinDevice (DunlinDeviceImp* implementationToOwn)
    : ModelDevice (dunlinDescriptor().application, implementationToOwn)
{
}

DunlinDevice::~DunlinDevice() = default;

std::unique_ptr<DunlinDeviceImp> DunlinDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<DunlinDeviceImpV010000> (environment);
}
} // namespace Solvane
