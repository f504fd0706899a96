#pragma once

#include "SiskinParameter.h"

#include <vector>

namespace Solvane::Siskin
{
// The parameters the Siskin's sync job requests or writes, in the order it walks them;
// the device list leaves ascending order (11 before 0E).
extern const std::vector<Parameter> syncDeviceParam;
extern const std::vector<Parameter> syncKnobParam;
} // namespace Solvane::Siskin
