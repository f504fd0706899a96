#include "BootloaderDeviceImpV010000.h"

namespace Solvane
{
BootloaderDeviceImpV010000::BootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicBootloaderImp (environmentToUse)
{
}

BootloaderDeviceImpV010000::~BootloaderDeviceImpV010000() = default;
} // namespace Solvane
