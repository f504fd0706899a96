/*
 * Hands the model's row and the environment to TableBootloaderImp, which is instantiated for
 * protocol value 0x010000.
 */
#include "BootloaderDeviceImpV010000.h"

namespace Solvane
{
BootloaderDeviceImpV010000::BootloaderDeviceImpV010000 (const BootloaderRow& row, AppEnvironment* environmentToUse)
    : TableBootloaderImp (row, environmentToUse)
{
}

BootloaderDeviceImpV010000::~BootloaderDeviceImpV010000() = default;
} // namespace Solvane
