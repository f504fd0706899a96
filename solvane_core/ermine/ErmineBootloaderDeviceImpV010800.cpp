/*
 * Runs the shared table-driven bootloader implementation on the descriptor's row, which must be
 * there because it is dereferenced.
 */
#include "ErmineBootloaderDeviceImpV010800.h"
#include "ErmineDescriptor.h"

namespace Solvane
{
ErmineBootloaderDeviceImpV010800::ErmineBootloaderDeviceImpV010800 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (*ermineDescriptor().bootloaderRow, environmentToUse)
{
}

ErmineBootloaderDeviceImpV010800::~ErmineBootloaderDeviceImpV010800() = default;
} // namespace Solvane
