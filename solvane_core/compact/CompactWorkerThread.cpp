#include "CompactWorkerThread.h"

namespace Solvane
{
std::atomic<int> CompactWorkerThread::tickIntervalMs { CompactWorkerThread::defaultTickIntervalMs };

CompactWorkerThread::CompactWorkerThread (const juce::String& windowTitle, bool hasCancelButton,
                                          std::unique_ptr<CompactWorkerJob> jobToRun)
    : WorkerThread (windowTitle, hasCancelButton, std::move (jobToRun))
{
}

void CompactWorkerThread::setTickIntervalMs (int milliseconds) noexcept
{
    tickIntervalMs = juce::jmax (1, milliseconds);
}

int CompactWorkerThread::getTickIntervalMs() noexcept
{
    return tickIntervalMs;
}
} // namespace Solvane
