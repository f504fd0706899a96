#include "PetrelDeviceImpV010000.h"

namespace Solvane
{
PetrelDeviceImpV010000::PetrelDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

PetrelDeviceImpV010000::~PetrelDeviceImpV010000() = default;
} // namespace Solvane
