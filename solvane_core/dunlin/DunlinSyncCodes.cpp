/*
 * Lists the codes a settings transfer walks, written as ranges and single codes and expanded
 * during static initialisation.
 */
#include "DunlinSyncCodes.h"
#include "common/CodeRun.h"

namespace Solvane
{
const std::vector<int> DunlinGuiV010000_codes = CodeRun::expand ({ { 0x10, 0x17 }, { 0x20, 0x27 }, { 0x30, 0x37 },
                                                                   0x44, 0x41, 0x42, 0x43, { 0x45, 0x49 }, 0x50, 0x51 });
} // namespace Solvane
