#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequencerModel.h"

namespace Solvane
{
/** The Lark's first-protocol table for the shared sequencer code: no ratchets, 64 notes a sequence,
    a smaller grid, the fixed velocity as its only synced setting. */
const SequencerModel& larkSequencerModelV010000();

/** The Lark's first-protocol table for the shared worker jobs: header, 56-byte firmware chunks, the
    fixed velocity as its only synced setting. */
const CompactModel& larkWorkerModelV010000();
} // namespace Solvane
