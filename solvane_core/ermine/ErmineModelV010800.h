#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequenceSettingsMap.h"
#include "sequencer/SequencerModel.h"

#include <vector>

namespace Solvane
{
// The commands the Ermine's sync thread requests or writes for each sequence, in the order it walks them.
extern const std::vector<int> ErmineSeqGuiV010800_codes;

// The Ermine's per-sequence settings.
using ErmineSeqGuiV010800 = SequenceSetting;
using ErmineComponentTableV010800 = ComponentTable;

extern const SequenceSettingsMap ErmineSeqGuiComponentMapV010800;

/** The Ermine's tables for the shared sequencer code: header, per-sequence rows, sync lists, knob banks and presets. */
const SequencerModel& ermineSequencerModelV010800();

/** The Ermine as the worker jobs know a model: its word, sync list and 512-byte firmware blocks. */
const CompactModel& ermineWorkerModelV010800();
} // namespace Solvane
