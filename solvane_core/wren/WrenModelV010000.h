#pragma once

#include "compact/CompactModel.h"

namespace Solvane
{
/** The Wren as the compact models' worker jobs see it: its header, firmware chunks and sync order. */
const CompactModel& wrenModelV010000();
} // namespace Solvane
