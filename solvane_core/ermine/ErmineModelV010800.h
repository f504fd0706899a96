#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequencerModel.h"

namespace Solvane
{
/** The Ermine's tables for the shared sequencer code: header, per-sequence rows, sync lists, knob banks and presets. */
const SequencerModel& ermineSequencerModelV010800();

/** The Ermine as the worker jobs know a model: its word, sync list and 512-byte firmware blocks. */
const CompactModel& ermineWorkerModelV010800();
} // namespace Solvane
