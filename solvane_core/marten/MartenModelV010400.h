#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequencerModel.h"

namespace Solvane
{
/** The Marten's tables for the shared sequencer code: header, per-sequence rows, sync lists. */
const SequencerModel& martenSequencerModelV010400();

/** The Marten as the compact worker jobs know a model: its word, sync list and 512-byte firmware blocks. */
const CompactModel& martenWorkerModelV010400();
} // namespace Solvane
