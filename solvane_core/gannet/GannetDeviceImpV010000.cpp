#include "GannetDeviceImpV010000.h"

namespace Solvane
{
GannetDeviceImpV010000::GannetDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

GannetDeviceImpV010000::~GannetDeviceImpV010000() = default;
} // namespace Solvane
