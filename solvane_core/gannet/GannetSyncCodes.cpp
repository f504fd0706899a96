/*
 * Defines the Gannet's sync order as one run, 0x10 to 0x2A.
 */
#include "GannetSyncCodes.h"
#include "common/CodeRun.h"

namespace Solvane
{
const std::vector<int> GannetGuiV010000_codes = CodeRun::expand ({ { 0x10, 0x2A } });
} // namespace Solvane
