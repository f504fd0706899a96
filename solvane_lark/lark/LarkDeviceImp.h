#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Lark's implementation interface; one class per firmware protocol implements it. */
class LarkDeviceImp : public DeviceImp
{
};
} // namespace Solvane
