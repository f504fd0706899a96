#pragma once

#include "compact/CompactModel.h"

namespace Solvane
{
/** The Petrel's entry among the compact models: its header, firmware chunks, sync order and page rules. */
const CompactModel& petrelModelV010000();
} // namespace Solvane
