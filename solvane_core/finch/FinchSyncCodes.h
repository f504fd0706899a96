#pragma once

#include <vector>

namespace Solvane
{
// The parameter codes the Finch's sync threads request or write, in the order they walk them;
// neither list keeps ascending order.
extern const std::vector<int> FinchGuiV010000_codes;
extern const std::vector<int> FinchFavGuiV010000_codes;
} // namespace Solvane
