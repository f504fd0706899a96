#pragma once

#include "compact/CompactWorkerThread.h"

namespace Solvane
{
/** The Dunlin's worker threads are the compact models' ones; their tick is shared. */
using DunlinWorkerThreadV010000 = CompactWorkerThread;
} // namespace Solvane
