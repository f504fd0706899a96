#pragma once

#include "compact/CompactModel.h"

namespace Solvane
{
/** The Gannet's entry among the compact models: its header, firmware chunks, sync order and page rules. */
const CompactModel& gannetModelV010000();
} // namespace Solvane
