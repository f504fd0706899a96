#include "SiskinBootloaderDeviceImpV010000.h"

namespace Solvane
{
SiskinBootloaderDeviceImpV010000::SiskinBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (ModelId::siskinBootloader, environmentToUse)
{
}

SiskinBootloaderDeviceImpV010000::~SiskinBootloaderDeviceImpV010000() = default;
} // namespace Solvane
