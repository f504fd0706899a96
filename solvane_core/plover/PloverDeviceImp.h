#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Plover's implementation interface; one class per firmware protocol implements it. */
class PloverDeviceImp : public DeviceImp
{
};
} // namespace Solvane
