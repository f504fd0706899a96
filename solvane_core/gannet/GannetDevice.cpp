/*
 * Gives the shared model device the Gannet's application identity and makes protocol 1.0.0
 * implementations on request, each owned by the caller through the returned pointer.
 */
#include "GannetDevice.h"
#include "GannetDescriptor.h"
#include "GannetDeviceImpV010000.h"

namespace Solvane
{
GannetDevice::GannetDevice (GannetDeviceImp* implementationToOwn)
    : ModelDevice (gannetDescriptor().application, implementationToOwn)
{
}

GannetDevice::~GannetDevice() = default;

std::unique_ptr<GannetDeviceImp> GannetDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<GannetDeviceImpV010000> (environment);
}
} // namespace Solvane
