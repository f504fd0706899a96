#pragma once

#include "compact/CompactModel.h"

namespace Solvane
{
/** The Dunlin's entry among the compact models: its header, firmware chunks, sync order and page rules. */
const CompactModel& dunlinModelV010000();
} // namespace Solvane
