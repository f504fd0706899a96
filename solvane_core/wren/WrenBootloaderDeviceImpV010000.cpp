/*
 * Gives the shared table-driven bootloader code the Wren's row from the descriptor, which must be
 * set, and adds no behaviour.
 */
#include "WrenBootloaderDeviceImpV010000.h"
#include "WrenDescriptor.h"

namespace Solvane
{
WrenBootloaderDeviceImpV010000::WrenBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (*wrenDescriptor().bootloaderRow, environmentToUse)
{
}

WrenBootloaderDeviceImpV010000::~WrenBootloaderDeviceImpV010000() = default;
} // namespace Solvane
