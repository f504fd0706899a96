/*
 * Ties the application-mode device to its identity in the descriptor and supplies a new V010000
 * implementation when the base class asks for one.
 */
#include "PloverDevice.h"
#include "PloverDescriptor.h"
#include "PloverDeviceImpV010000.h"

namespace Solvane
{
PloverDevice::PloverDevice (PloverDeviceImp* implementationToOwn)
    : ModelDevice (ploverDescriptor().application, implementationToOwn)
{
}

PloverDevice::~PloverDevice() = default;

std::unique_ptr<PloverDeviceImp> PloverDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<PloverDeviceImpV010000> (environment);
}
} // namespace Solvane
