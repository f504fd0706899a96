#include "MartenDevice.h"

namespace Solvane
{
MartenDevice::MartenDevice (MartenDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::marten), implementationToOwn)
{
}

MartenDevice::~MartenDevice() = default;
} // namespace Solvane
