#include "BootloaderDeviceImpV010000.h"

namespace Solvane
{
BootloaderDeviceImpV010000::BootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (ModelId::ploverBootloader, environmentToUse)
{
}

BootloaderDeviceImpV010000::~BootloaderDeviceImpV010000() = default;
} // namespace Solvane
