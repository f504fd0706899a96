#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequencerModel.h"

namespace Solvane
{
/** The Lark's table for the shared sequencer code: header, per-sequence rows, settings, files. */
const SequencerModel& larkSequencerModelV010100();

/** The Lark's table for the shared worker jobs: header, 56-byte firmware chunks, its texts. */
const CompactModel& larkWorkerModelV010100();
} // namespace Solvane
