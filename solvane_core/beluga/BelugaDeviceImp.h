#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Beluga's implementation interface; one class per firmware protocol implements it. */
class BelugaDeviceImp : public DeviceImp
{
};
} // namespace Solvane
