#pragma once

#include "common/ComponentTable.h"

#include <map>

namespace Solvane
{
// The Wren's per-sequence settings; the values are the sequencer commands.
enum class WrenSeqGuiV010000 : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

using WrenComponentTableV010000 = ComponentTable;

extern const std::map<WrenSeqGuiV010000, WrenComponentTableV010000> wrenSeqGuiComponentMapV010000;
} // namespace Solvane
