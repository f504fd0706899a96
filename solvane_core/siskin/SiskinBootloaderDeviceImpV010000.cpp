/*
 * Hands the Siskin's bootloader row to the table-driven implementation; the first call to
 * siskinDescriptor() builds the descriptor.
 */
#include "SiskinBootloaderDeviceImpV010000.h"
#include "SiskinDescriptor.h"

namespace Solvane
{
SiskinBootloaderDeviceImpV010000::SiskinBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (*siskinDescriptor().bootloaderRow, environmentToUse)
{
}

SiskinBootloaderDeviceImpV010000::~SiskinBootloaderDeviceImpV010000() = default;
} // namespace Solvane
