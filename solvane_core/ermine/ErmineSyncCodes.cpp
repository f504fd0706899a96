/*
 * Defines the Ermine's per-sequence command list, built from three codes at start-up.
 */
#include "ErmineSyncCodes.h"
#include "common/CodeRun.h"

namespace Solvane
{
const std::vector<int> ErmineSeqGuiV010800_codes = CodeRun::expand ({ 0x6B, 0x6C, 0x6D });
} // namespace Solvane
