#include "FinchDeviceImpV010000.h"

namespace Solvane
{
FinchDeviceImpV010000::FinchDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

FinchDeviceImpV010000::~FinchDeviceImpV010000() = default;
} // namespace Solvane
