#include "HeronBootloaderDeviceImpV010000.h"

namespace Solvane
{
HeronBootloaderDeviceImpV010000::HeronBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (ModelId::heronBootloader, environmentToUse)
{
}

HeronBootloaderDeviceImpV010000::~HeronBootloaderDeviceImpV010000() = default;
} // namespace Solvane
