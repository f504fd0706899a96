/*
 * Sets up the table-driven bootloader implementation from the Marten descriptor's bootloaderRow,
 * which is dereferenced and so must be set.
 */
#include "MartenBootloaderDeviceImpV010400.h"
#include "MartenDescriptor.h"

namespace Solvane
{
MartenBootloaderDeviceImpV010400::MartenBootloaderDeviceImpV010400 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (*martenDescriptor().bootloaderRow, environmentToUse)
{
}

MartenBootloaderDeviceImpV010400::~MartenBootloaderDeviceImpV010400() = default;
} // namespace Solvane
