#pragma once

#include <vector>

namespace Solvane
{
// The parameter codes the Dunlin's sync thread requests or writes, in the order it walks them;
// the order leaves ascending order (44 before 41).
extern const std::vector<int> DunlinGuiV010000_codes;
} // namespace Solvane
