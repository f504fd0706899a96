/*
 * Passes the Wren's identity and a given implementation to the ModelDevice base, and creates a
 * WrenDeviceImpV010000 when createImplementation is called.
 */
#include "WrenDevice.h"
#include "WrenDescriptor.h"
#include "WrenDeviceImpV010000.h"

namespace Solvane
{
WrenDevice::WrenDevice (WrenDeviceImp* implementationToOwn)
    : ModelDevice (wrenIdentity(), implementationToOwn)
{
}

WrenDevice::~WrenDevice() = default;

std::unique_ptr<WrenDeviceImp> WrenDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<WrenDeviceImpV010000> (environment);
}
} // namespace Solvane
