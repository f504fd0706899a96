#include "SiskinDeviceImpV010000.h"

namespace Solvane
{
SiskinDeviceImpV010000::SiskinDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

SiskinDeviceImpV010000::~SiskinDeviceImpV010000() = default;
} // namespace Solvane
