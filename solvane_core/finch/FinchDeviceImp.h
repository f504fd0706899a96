#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Finch's implementation interface; one class per firmware protocol implements it. */
class FinchDeviceImp : public DeviceImp
{
};
} // namespace Solvane
