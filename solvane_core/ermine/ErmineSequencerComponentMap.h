#pragma once

#include "common/ComponentTable.h"

#include <map>

namespace Solvane
{
// The Ermine's per-sequence settings; the values are the sequencer commands.
enum class ErmineSeqGuiV010800 : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

using ErmineComponentTableV010800 = ComponentTable;

extern const std::map<ErmineSeqGuiV010800, ErmineComponentTableV010800> ErmineSeqGuiComponentMapV010800;
} // namespace Solvane
