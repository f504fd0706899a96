#pragma once

#include "compact/CompactWorkerJob.h"

namespace Solvane
{
/** The Dunlin's worker jobs share the compact models' pass logic. */
using DunlinWorkerJobV010000 = CompactWorkerJob;
} // namespace Solvane
