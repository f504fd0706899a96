#pragma once

#include "BelugaCustomJob.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/** Runs the custom-mode upload behind its "Saving..." window, which can be cancelled. */
class BelugaCustomThreadV010000 : public WorkerThread
{
public:
    BelugaCustomThreadV010000 (AppEnvironment* appEnvironment, Device* device, BelugaDataAdapter* dataAdapter);

    void setUserMode (std::uint8_t slot) noexcept { getCustomJob().setUserMode (slot); }
    void setGlobalChannel (std::uint8_t item) noexcept { getCustomJob().setGlobalChannel (item); }

    BelugaCustomJob& getCustomJob() noexcept { return static_cast<BelugaCustomJob&> (getWorkerJob()); }
};
} // namespace Solvane
