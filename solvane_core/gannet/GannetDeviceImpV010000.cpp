/*
 * Binds the compact models' shared implementation to the Gannet's model and sets up nothing else.
 */
#include "GannetDeviceImpV010000.h"
#include "GannetModelV010000.h"

namespace Solvane
{
GannetDeviceImpV010000::GannetDeviceImpV010000 (AppEnvironment* environmentToUse)
    : CompactModelImp (environmentToUse, gannetModelV010000())
{
}
} // namespace Solvane
