#pragma once

#include "HeronParameter.h"

#include <vector>

namespace Solvane::Heron
{
// The parameters the Heron's sync job requests or writes, in the order it walks them;
// 35B comes after 380.
extern const std::vector<Parameter> syncParam;
} // namespace Solvane::Heron
