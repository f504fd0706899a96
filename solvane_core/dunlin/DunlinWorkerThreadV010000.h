#pragma once

#include "DunlinWorkerJobV010000.h"

#include <atomic>

namespace Solvane
{
/**
    Runs one worker job in its own thread behind a progress window: every tick it
    waits, locks the message thread, lets the job take one pass and shows the job's
    progress. Ticks follow a fixed rate, so the time a pass takes does not add up
    over a long job. When the installed prompts show no windows (tests), the job
    runs without one.
*/
class DunlinWorkerThreadV010000 : public juce::ThreadWithProgressWindow
{
public:
    DunlinWorkerThreadV010000 (const juce::String& title, bool hasCancelButton, std::unique_ptr<DunlinWorkerJobV010000> job);
    ~DunlinWorkerThreadV010000() override;

    /** Starts the job, with its window when the prompts show windows. */
    void launch();

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    DunlinWorkerJobV010000& getJob() noexcept { return *job; }
    const juce::String& getTitle() const noexcept { return title; }

    /** The time between two passes of every Dunlin job; 100 ms unless a test or benchmark changes it. */
    static void setTickIntervalMs (int milliseconds) noexcept;
    static int getTickIntervalMs() noexcept;

    static constexpr int defaultTickIntervalMs = 100;
    static constexpr int cancelTimeoutMs = 10000;
    static constexpr int destroyTimeoutMs = 2000;
    static constexpr int stopTimeoutMs = 500;

private:
    const juce::String title;
    std::unique_ptr<DunlinWorkerJobV010000> job;

    static std::atomic<int> tickIntervalMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinWorkerThreadV010000)
};
} // namespace Solvane
