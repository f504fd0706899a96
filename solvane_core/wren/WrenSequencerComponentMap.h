#pragma once

#include "sequencer/SequenceSettingsMap.h"

namespace Solvane
{
// The Wren's per-sequence settings.
using WrenSeqGuiV010000 = SequenceSetting;
using WrenComponentTableV010000 = ComponentTable;

extern const SequenceSettingsMap wrenSeqGuiComponentMapV010000;
} // namespace Solvane
