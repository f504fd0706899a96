#pragma once

#include "common/ComponentTable.h"

#include <map>

namespace Solvane
{
// The Marten's per-sequence settings; the values are the sequencer commands.
enum class MartenSeqGuiV010400 : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

using MartenComponentTableV010400 = ComponentTable;

extern const std::map<MartenSeqGuiV010400, MartenComponentTableV010400> MartenSeqGuiComponentMapV010400;
} // namespace Solvane
