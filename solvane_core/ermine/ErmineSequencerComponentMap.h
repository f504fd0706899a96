#pragma once

#include "sequencer/SequenceSettingsMap.h"

namespace Solvane
{
// The Ermine's per-sequence settings.
using ErmineSeqGuiV010800 = SequenceSetting;
using ErmineComponentTableV010800 = ComponentTable;

extern const SequenceSettingsMap ErmineSeqGuiComponentMapV010800;
} // namespace Solvane
