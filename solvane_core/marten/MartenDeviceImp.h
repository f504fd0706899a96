#pragma once

#include "common/DeviceImp.h"

namespace Solvane
{
/** The Marten's implementation interface; one class per firmware protocol implements it. */
class MartenDeviceImp : public DeviceImp
{
};
} // namespace Solvane
