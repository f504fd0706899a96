#include "SiskinBootloaderDeviceImpV010000.h"

namespace Solvane
{
SiskinBootloaderDeviceImpV010000::SiskinBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicBootloaderImp (environmentToUse)
{
}

SiskinBootloaderDeviceImpV010000::~SiskinBootloaderDeviceImpV010000() = default;
} // namespace Solvane
