#pragma once

#include <vector>

namespace Solvane
{
// The parameter codes the Gannet's sync thread requests or writes, in the order it walks them.
extern const std::vector<int> GannetGuiV010000_codes;
} // namespace Solvane
