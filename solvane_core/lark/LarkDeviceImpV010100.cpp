/*
 * Passes the environment to the shared device implementation and does nothing more.
 */
#include "LarkDeviceImpV010100.h"

namespace Solvane
{
LarkDeviceImpV010100::LarkDeviceImpV010100 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

LarkDeviceImpV010100::~LarkDeviceImpV010100() = default;
} // namespace Solvane
