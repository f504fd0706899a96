#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Siskin's implementation interface; one class per firmware protocol implements it. */
class SiskinDeviceImp : public DeviceImp
{
};
} // namespace Solvane
