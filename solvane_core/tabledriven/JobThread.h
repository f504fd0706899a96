#pragma once

#include "common/WorkerThread.h"

#include <memory>
#include <utility>

namespace Solvane::TableDriven
{
/**
    A table-driven model's worker job behind its progress window: the window's title, whether it
    has a Cancel button, then the job's own arguments. The models' jobs differ; their threads do not.
*/
template <typename Job>
class JobThread : public WorkerThread
{
public:
    template <typename... JobArguments>
    JobThread (const juce::String& title, bool cancellable, JobArguments&&... jobArguments)
        : WorkerThread (title, cancellable, std::make_unique<Job> (std::forward<JobArguments> (jobArguments)...))
    {
    }

    Job& getJob() noexcept { return static_cast<Job&> (getWorkerJob()); }
};

/** A transfer's window title: a sync reads the controller, an update writes it. */
inline const char* transferTitle (bool readDirection) noexcept { return readDirection ? "Syncing..." : "Loading"; }
} // namespace Solvane::TableDriven
