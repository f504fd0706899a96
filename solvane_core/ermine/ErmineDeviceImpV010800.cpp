#include "ErmineDeviceImpV010800.h"

namespace Solvane
{
ErmineDeviceImpV010800::ErmineDeviceImpV010800 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

ErmineDeviceImpV010800::~ErmineDeviceImpV010800() = default;
} // namespace Solvane
