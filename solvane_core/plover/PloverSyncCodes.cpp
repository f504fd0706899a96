/*
 * Fills the four code lists that the sync job walks from front to back.
 */
#include "PloverSyncCodes.h"
#include "common/CodeRun.h"

namespace Solvane
{
// Inner braces are inclusive ranges: 6, 1, 10 and 20 codes make 37, matching the job's
// totalEntries.
const std::vector<int> settingsSyncCodeV010000 = CodeRun::expand ({ { 0x1B, 0x1F }, 0x40 });
const std::vector<int> controllerSyncCodeV010000 = CodeRun::expand ({ 0x30 });
const std::vector<int> trackloomSyncCodeV010000 = CodeRun::expand ({ 0x17, 0x18, 0x20, 0x21, { 0x23, 0x28 } });
const std::vector<int> trackSyncCodeV010000 = CodeRun::expand ({ { 0x2900, 0x2903 }, { 0x2A00, 0x2A03 }, { 0x2B00, 0x2B03 },
                                                                 { 0x2C00, 0x2C03 }, { 0x2D00, 0x2D03 } });
} // namespace Solvane
