#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Gannet's implementation interface; one class per firmware protocol implements it. */
class GannetDeviceImp : public DeviceImp
{
};
} // namespace Solvane
