#pragma once

#include <vector>

namespace Solvane
{
// The commands the Wren's sync thread requests or writes, in the order it walks them:
// the settings page's list (32 comes twice) and each sequence's list.
extern const std::vector<int> WrenGuiV010000_codes;     // knob entries: command << 8 | knob
extern const std::vector<int> wrenSeqGuiV010000_codes;
} // namespace Solvane
