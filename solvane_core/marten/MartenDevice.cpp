/*
 * Joins the descriptor's application identity and the given implementation into one ModelDevice.
 */
#include "MartenDevice.h"
#include "MartenDescriptor.h"

namespace Solvane
{
MartenDevice::MartenDevice (MartenDeviceImp* implementationToOwn)
    : ModelDevice (martenDescriptor().application, implementationToOwn)
{
}

MartenDevice::~MartenDevice() = default;
} // namespace Solvane
