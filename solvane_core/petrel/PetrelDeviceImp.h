#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Petrel's implementation interface; one class per firmware protocol implements it. */
class PetrelDeviceImp : public DeviceImp
{
};
} // namespace Solvane
