#pragma once

#include <vector>

namespace Solvane
{
// The commands the Marten's sync thread requests or writes, in the order it walks them:
// the settings page's list and each sequence's list.
extern const std::vector<int> MartenGuiV010400_codes;
extern const std::vector<int> MartenSeqGuiV010400_codes;
} // namespace Solvane
