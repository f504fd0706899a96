/*
 * Spells out the sync job's two walks as runs of parameter numbers.
 */
#include "SiskinSyncCodes.h"
#include "common/CodeRun.h"

namespace Solvane::Siskin
{
// 08 and 09 are absent because the message of 07 carries their values too.
const std::vector<Parameter> syncDeviceParam = CodeRun::expand<Parameter> ({ { 0x00, 0x07 }, { 0x0A, 0x0D }, 0x11, 0x0E, { 0x12, 0x1B }, { 0x24, 0x53 } });
const std::vector<Parameter> syncKnobParam = CodeRun::expand<Parameter> ({ 0x0F, 0x10, { 0x1C, 0x23 }, 0x54, 0x58, { 0x5C, 0x8B } });
} // namespace Solvane::Siskin
