/*
 * Builds the device on the application from the Lark's descriptor, and supplies a new V010100
 * implementation when the base class asks for one.
 */
#include "LarkDevice.h"
#include "LarkDescriptor.h"
#include "LarkDeviceImpV010100.h"

namespace Solvane
{
LarkDevice::LarkDevice (LarkDeviceImp* implementationToOwn)
    : ModelDevice (larkDescriptor().application, implementationToOwn)
{
}

LarkDevice::~LarkDevice() = default;

std::unique_ptr<LarkDeviceImp> LarkDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<LarkDeviceImpV010100> (environment);
}
} // namespace Solvane
