#pragma once

#include "sequencer/SequenceSettingsMap.h"

#include <vector>

namespace Solvane
{
// The Lark's per-sequence settings; the values are the sequencer commands that carry them.
using LarkSeqGuiV010000 = SequenceSetting;
using LarkComponentTableV010000 = ComponentTable;

extern const SequenceSettingsMap larkSeqGuiComponentMapV010000;

// The per-sequence settings in the order every per-sequence operation visits them.
extern const std::vector<int> larkSeqGuiV010000_codes;

// The 47 settings commands of protocol 1.1.0 in the order a sync reads and an update writes them.
extern const std::vector<int> larkGuiv110_codes;

// The settings list of the first protocol's sync.
extern const std::vector<int> larkGui_codes;
} // namespace Solvane
