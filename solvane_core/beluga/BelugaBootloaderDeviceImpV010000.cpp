#include "BelugaBootloaderDeviceImpV010000.h"

namespace Solvane
{
BelugaBootloaderDeviceImpV010000::BelugaBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (ModelId::belugaBootloader, environmentToUse)
{
}

BelugaBootloaderDeviceImpV010000::~BelugaBootloaderDeviceImpV010000() = default;
} // namespace Solvane
