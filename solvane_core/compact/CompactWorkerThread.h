#pragma once

#include "CompactWorkerJob.h"

#include <atomic>

namespace Solvane
{
/**
    Runs one worker job of a compact model in its own thread behind a progress
    window: every tick it waits, locks the message thread, lets the job take one
    pass and shows the job's progress. Ticks follow a fixed rate, so the time a pass
    takes does not add up over a long job. When the installed prompts show no
    windows (tests), the job runs without one.
*/
class CompactWorkerThread : public juce::ThreadWithProgressWindow
{
public:
    CompactWorkerThread (const juce::String& title, bool hasCancelButton, std::unique_ptr<CompactWorkerJob> job);
    ~CompactWorkerThread() override;

    /** Starts the job, with its window when the prompts show windows. */
    void launch();

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    CompactWorkerJob& getJob() noexcept { return *job; }
    const juce::String& getTitle() const noexcept { return title; }

    /** The time between two passes of every compact model's jobs; 100 ms unless a test or benchmark changes it. */
    static void setTickIntervalMs (int milliseconds) noexcept;
    static int getTickIntervalMs() noexcept;

    static constexpr int defaultTickIntervalMs = 100;
    static constexpr int cancelTimeoutMs = 10000;
    static constexpr int destroyTimeoutMs = 2000;
    static constexpr int stopTimeoutMs = 500;

private:
    const juce::String title;
    std::unique_ptr<CompactWorkerJob> job;

    static std::atomic<int> tickIntervalMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactWorkerThread)
};
} // namespace Solvane
