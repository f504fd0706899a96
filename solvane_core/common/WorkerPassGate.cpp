/*
 * Holds one process-wide gate, replaced and asked under a lock, and a separate atomic count that
 * worker threads raise while their jobs run.
 */
#include "WorkerPassGate.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace Solvane
{
namespace
{
    juce::CriticalSection& gateLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    std::atomic<int> running { 0 };

    WorkerPassGate::Gate& installed()
    {
        static WorkerPassGate::Gate gate;
        return gate;
    }
} // namespace

void WorkerPassGate::set (Gate gate)
{
    const juce::ScopedLock sl (gateLock());
    installed() = std::move (gate);
}

bool WorkerPassGate::letsPassGo()
{
    const juce::ScopedLock sl (gateLock());
    // The gate is called with the lock held, so set() on another thread waits rather than replace
    // it in mid-call.
    return ! installed() || installed()();
}

int WorkerPassGate::getNumRunning() noexcept
{
    return running.load();
}

WorkerPassGate::Running::Running() noexcept
{
    ++running;
}

WorkerPassGate::Running::~Running()
{
    --running;
}
} // namespace Solvane
