/*
 * Binds the shared compact sync thread to the Finch's model; readMode is passed through unchanged.
 */
#include "FinchSyncThreadV010000.h"
#include "FinchModelV010000.h"

namespace Solvane
{
FinchSyncThreadV010000::FinchSyncThreadV010000 (AppEnvironment* environment, Device* device, bool readMode)
    : CompactSyncThread (environment, device, finchModelV010000(), readMode)
{
}
} // namespace Solvane
