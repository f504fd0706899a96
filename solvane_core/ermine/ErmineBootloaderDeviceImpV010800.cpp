#include "ErmineBootloaderDeviceImpV010800.h"

namespace Solvane
{
ErmineBootloaderDeviceImpV010800::ErmineBootloaderDeviceImpV010800 (AppEnvironment* environmentToUse)
    : TableBootloaderImp (ModelId::ermineBootloader, environmentToUse)
{
}

ErmineBootloaderDeviceImpV010800::~ErmineBootloaderDeviceImpV010800() = default;
} // namespace Solvane
