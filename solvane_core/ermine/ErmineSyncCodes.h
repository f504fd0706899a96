#pragma once

#include <vector>

namespace Solvane
{
// The commands the Ermine's sync thread requests or writes for each sequence, in the order it walks them.
extern const std::vector<int> ErmineSeqGuiV010800_codes;
} // namespace Solvane
