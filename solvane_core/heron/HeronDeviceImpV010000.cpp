/*
 * Passes the environment to the shared device implementation and does nothing more.
 */
#include "HeronDeviceImpV010000.h"

namespace Solvane
{
HeronDeviceImpV010000::HeronDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

HeronDeviceImpV010000::~HeronDeviceImpV010000() = default;
} // namespace Solvane
