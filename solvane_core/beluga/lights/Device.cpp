/*
 * Gives operators their entry point for lists and their own cancellable jobs on the runtime's
 * scheduler. Each job is filed under an id in pendingJobs and runs only if that id is still there
 * when its time comes, so a stop list cancels by clearing the set. The alive token covers
 * destruction, when the set itself is gone.
 */
#include "Device.h"

#include "LightRuntime.h"
#include "LightScheduler.h"

namespace Solvane::Beluga
{
Device::Device (juce::String type, juce::String name)
    : typeId (std::move (type)), displayName (std::move (name)), alive (std::make_shared<bool> (true))
{
}

Device::~Device()
{
    // Jobs still scheduled find the token gone and do nothing.
    alive.reset();
}

void Device::midiEnter (SignalList list)
{
    if (list.stop)
    {
        pendingJobs.clear();
        stopped();
        invokeExit (std::move (list));
        return;
    }

    if (! list.signals.empty() && activityHook)
        activityHook();

    if (enabled)
        midiProcess (std::move (list));
    else
        invokeExit (std::move (list));
}

void Device::schedule (std::function<void()> callback, double due)
{
    // Without a scheduler the job is dropped, not run at once.
    if (runtime == nullptr || runtime->scheduler == nullptr)
        return;

    const auto id = nextJobId++;
    pendingJobs.insert (id);
    std::weak_ptr<bool> token = alive;

    runtime->scheduler->schedule ([this, id, token, job = std::move (callback)]
    {
        // The token is tested first because pendingJobs belongs to an operator that may be gone.
        // Erasing the id also marks the job as done.
        if (token.expired() || pendingJobs.erase (id) == 0)
            return;

        job();
    }, due);
}

void Device::scheduleRecurring (double firstDue, std::function<double()> tick)
{
    // The function keeps only a weak pointer to itself, since a strong one would never let it be
    // freed. The queued job holds the strong one.
    auto holder = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakHolder = holder;
    std::weak_ptr<bool> token = alive;

    *holder = [this, weakHolder, token, tick = std::move (tick)]
    {
        const double next = tick();

        // The tick may have destroyed the operator.
        if (next < 0.0 || token.expired())
            return;

        if (auto strong = weakHolder.lock())
            schedule ([strong] { (*strong)(); }, next);
    };

    schedule ([holder] { (*holder)(); }, firstDue);
}

double Device::now() const
{
    if (runtime == nullptr || runtime->scheduler == nullptr)
        return 0.0;

    return runtime->scheduler->now();
}

double Device::durationMs (const Time& time) const
{
    return time.durationMs (runtime != nullptr ? runtime->bpm : 120);
}

std::unique_ptr<Device> Device::withFlagsOf (std::unique_ptr<Device> copy) const
{
    copy->enabled = enabled;
    copy->collapsed = collapsed;
    return copy;
}
} // namespace Solvane::Beluga
