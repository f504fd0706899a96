#pragma once

#include "CompactWorkerJob.h"
#include "common/WorkerThread.h"

#include <atomic>

namespace Solvane
{
/**
    Runs one worker job of a compact model behind a progress window (WorkerThread
    does the running). The compact models' jobs all pass at one rate, kept here.
*/
class CompactWorkerThread : public WorkerThread
{
public:
    CompactWorkerThread (const juce::String& title, bool hasCancelButton, std::unique_ptr<CompactWorkerJob> job);

    CompactWorkerJob& getJob() noexcept { return static_cast<CompactWorkerJob&> (getWorkerJob()); }

    /** The time between two passes of every compact model's jobs; 100 ms unless a test or benchmark changes it. */
    static void setTickIntervalMs (int milliseconds) noexcept;
    static int getTickIntervalMs() noexcept;

    static constexpr int defaultTickIntervalMs = 100;

private:
    static std::atomic<int> tickIntervalMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactWorkerThread)
};
} // namespace Solvane
