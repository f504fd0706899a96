#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Ermine's implementation interface; one class per firmware protocol implements it. */
class ErmineDeviceImp : public DeviceImp
{
};
} // namespace Solvane
