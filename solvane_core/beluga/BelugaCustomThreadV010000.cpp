/*
 * Makes the upload job and passes its ownership to the worker thread base together with the window
 * title.
 */
#include "BelugaCustomThreadV010000.h"

namespace Solvane
{
BelugaCustomThreadV010000::BelugaCustomThreadV010000 (AppEnvironment* appEnvironment, Device* device, BelugaDataAdapter* dataAdapter)
    : WorkerThread ("Saving...", true, std::make_unique<BelugaCustomJob> (appEnvironment, device, dataAdapter))
{
}
} // namespace Solvane
