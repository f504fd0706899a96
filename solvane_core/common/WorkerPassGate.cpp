#include "WorkerPassGate.h"

#include <juce_core/juce_core.h>

namespace Solvane
{
namespace
{
    juce::CriticalSection& gateLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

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
    return ! installed() || installed()();
}
} // namespace Solvane
