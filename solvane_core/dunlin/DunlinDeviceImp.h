#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Dunlin's implementation interface; one class per firmware protocol implements it. */
class DunlinDeviceImp : public DeviceImp
{
};
} // namespace Solvane
