#pragma once

#include "sequencer/SequenceSettingsMap.h"

namespace Solvane
{
// The Marten's per-sequence settings.
using MartenSeqGuiV010400 = SequenceSetting;
using MartenComponentTableV010400 = ComponentTable;

extern const SequenceSettingsMap MartenSeqGuiComponentMapV010400;
} // namespace Solvane
