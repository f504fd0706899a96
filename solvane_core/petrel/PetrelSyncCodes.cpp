/*
 * Expands the run and the single codes after it into one flat list.
 */
#include "PetrelSyncCodes.h"
#include "common/CodeRun.h"

namespace Solvane
{
const std::vector<int> PetrelGuiV010000_codes = CodeRun::expand ({ { 0x10, 0x1F }, 0x21, 0x22, 0x23, 0x24, 0x20 });
} // namespace Solvane
