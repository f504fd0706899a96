#pragma once

#include "CompactModel.h"
#include "common/ModelBound.h"

namespace Solvane
{
/** One of the compact models' shared jobs or threads on one model's table. */
template <typename Shared, const CompactModel& (*model)()>
using CompactModelBound = ModelBound<Shared, model>;
} // namespace Solvane
