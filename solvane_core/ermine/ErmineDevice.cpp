#include "ErmineDevice.h"

namespace Solvane
{
ErmineDevice::ErmineDevice (ErmineDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::ermine), implementationToOwn)
{
}

ErmineDevice::~ErmineDevice() = default;
} // namespace Solvane
