#pragma once

#include <vector>

namespace Solvane
{
// The parameter codes the Petrel's sync thread requests or writes, in the order it walks them;
// 20 comes last.
extern const std::vector<int> PetrelGuiV010000_codes;
} // namespace Solvane
