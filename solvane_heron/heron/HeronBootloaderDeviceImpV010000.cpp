/*
 * Hands the descriptor row and the environment to TableBootloaderImp and adds no behaviour of its
 * own.
 */
#include "HeronBootloaderDeviceImpV010000.h"

namespace Solvane
{
HeronBootloaderDeviceImpV010000::HeronBootloaderDeviceImpV010000 (const BootloaderRow& row, AppEnvironment* environmentToUse)
    : TableBootloaderImp (row, environmentToUse)
{
}

HeronBootloaderDeviceImpV010000::~HeronBootloaderDeviceImpV010000() = default;
} // namespace Solvane
