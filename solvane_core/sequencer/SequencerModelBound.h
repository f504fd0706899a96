#pragma once

#include "SequencerModel.h"
#include "common/ModelBound.h"

namespace Solvane
{
/** One of the sequencer models' shared classes (a model's page) on one model's table. */
template <typename Shared, const SequencerModel& (*model)()>
using SequencerModelBound = ModelBound<Shared, model>;
} // namespace Solvane
