#include "MartenDeviceImpV010400.h"

namespace Solvane
{
MartenDeviceImpV010400::MartenDeviceImpV010400 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

MartenDeviceImpV010400::~MartenDeviceImpV010400() = default;
} // namespace Solvane
