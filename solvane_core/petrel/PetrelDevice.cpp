/*
 * Ties the shared device wrapper to the Petrel's application identity and supplies its
 * implementation.
 */
#include "PetrelDevice.h"
#include "PetrelDescriptor.h"
#include "PetrelDeviceImpV010000.h"

namespace Solvane
{
PetrelDevice::PetrelDevice (PetrelDeviceImp* implementationToOwn)
    : ModelDevice (petrelDescriptor().application, implementationToOwn)
{
}

PetrelDevice::~PetrelDevice() = default;

// Each call makes a new implementation, which the caller owns.
std::unique_ptr<PetrelDeviceImp> PetrelDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<PetrelDeviceImpV010000> (environment);
}
} // namespace Solvane
