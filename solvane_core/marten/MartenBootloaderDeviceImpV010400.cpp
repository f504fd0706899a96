#include "MartenBootloaderDeviceImpV010400.h"

namespace Solvane
{
MartenBootloaderDeviceImpV010400::MartenBootloaderDeviceImpV010400 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (ModelId::martenBootloader, environmentToUse)
{
}

MartenBootloaderDeviceImpV010400::~MartenBootloaderDeviceImpV010400() = default;
} // namespace Solvane
