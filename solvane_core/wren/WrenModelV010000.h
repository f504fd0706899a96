#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequencerModel.h"

namespace Solvane
{
/** The Wren as the compact models' worker jobs see it: its header, firmware chunks and sync order. */
const CompactModel& wrenModelV010000();

/** The Wren as the shared sequencer page sees it: its header, per-sequence rows, Gate choices and swing knob. */
const SequencerModel& wrenSequencerModelV010000();
} // namespace Solvane
