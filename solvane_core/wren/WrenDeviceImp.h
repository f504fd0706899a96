#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Wren's firmware-dependent half; one class per firmware protocol version implements it. */
class WrenDeviceImp : public DeviceImp
{
};
} // namespace Solvane
