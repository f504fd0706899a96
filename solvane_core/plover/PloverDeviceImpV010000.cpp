#include "PloverDeviceImpV010000.h"

namespace Solvane
{
PloverDeviceImpV010000::PloverDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

PloverDeviceImpV010000::~PloverDeviceImpV010000() = default;
} // namespace Solvane
