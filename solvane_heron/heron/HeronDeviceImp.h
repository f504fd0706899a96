#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Heron's implementation interface; one class per firmware protocol implements it. */
class HeronDeviceImp : public DeviceImp
{
};
} // namespace Solvane
