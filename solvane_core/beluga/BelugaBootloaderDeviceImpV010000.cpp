/*
 * Hands the descriptor's bootloader row to the table-driven base and adds no behaviour of its own.
 */
#include "BelugaBootloaderDeviceImpV010000.h"
#include "BelugaDescriptor.h"

namespace Solvane
{
BelugaBootloaderDeviceImpV010000::BelugaBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (*belugaDescriptor().bootloaderRow, environmentToUse)
{
}

BelugaBootloaderDeviceImpV010000::~BelugaBootloaderDeviceImpV010000() = default;
} // namespace Solvane
