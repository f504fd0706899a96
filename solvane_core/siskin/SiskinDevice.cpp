/*
 * Connects the shared device class to the Siskin's application-mode identity and creates its
 * V010000 implementation on request, which the caller then owns.
 */
#include "SiskinDevice.h"
#include "SiskinDescriptor.h"
#include "SiskinDeviceImpV010000.h"

namespace Solvane
{
SiskinDevice::SiskinDevice (SiskinDeviceImp* implementationToOwn)
    : ModelDevice (siskinDescriptor().application, implementationToOwn)
{
}

SiskinDevice::~SiskinDevice() = default;

std::unique_ptr<SiskinDeviceImp> SiskinDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<SiskinDeviceImpV010000> (environment);
}
} // namespace Solvane
