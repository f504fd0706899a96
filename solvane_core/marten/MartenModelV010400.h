#pragma once

#include "compact/CompactModel.h"
#include "sequencer/SequenceSettingsMap.h"
#include "sequencer/SequencerModel.h"

#include <vector>

namespace Solvane
{
// The commands the Marten's sync thread requests or writes, in the order it walks them:
// the settings page's list and each sequence's list.
extern const std::vector<int> MartenGuiV010400_codes;
extern const std::vector<int> MartenSeqGuiV010400_codes;

// The Marten's per-sequence settings.
using MartenSeqGuiV010400 = SequenceSetting;
using MartenComponentTableV010400 = ComponentTable;

extern const SequenceSettingsMap MartenSeqGuiComponentMapV010400;

/** The Marten's tables for the shared sequencer code: header, per-sequence rows, sync lists. */
const SequencerModel& martenSequencerModelV010400();

/** The Marten as the compact worker jobs know a model: its word, sync list and 512-byte firmware blocks. */
const CompactModel& martenWorkerModelV010400();
} // namespace Solvane
