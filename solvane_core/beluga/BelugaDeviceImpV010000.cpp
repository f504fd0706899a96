#include "BelugaDeviceImpV010000.h"

namespace Solvane
{
BelugaDeviceImpV010000::BelugaDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

BelugaDeviceImpV010000::~BelugaDeviceImpV010000() = default;
} // namespace Solvane
