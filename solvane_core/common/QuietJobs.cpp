/*
 * Holds the show-window callbacks of quietly launched jobs in one shared registry, until the
 * windows of their device are asked for or the job is removed. Scope objects raise and lower a
 * counter that launchesQuietly reads. The job list has its own lock, because remove may run off
 * the message thread.
 */
#include "QuietJobs.h"

#include <algorithm>
#include <vector>

namespace Solvane
{
namespace
{
struct QuietJob
{
    const void* job;
    const Device* device;
    std::function<void()> showWindow;
};

struct Registry
{
    int quietScopes = 0; // message thread
    juce::CriticalSection lock; // a worker may be deleted off the message thread
    std::vector<QuietJob> jobs;
};

Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

QuietJobs::Scope::Scope (bool beQuiet) : quiet (beQuiet)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (quiet)
        ++registry().quietScopes;
}

QuietJobs::Scope::~Scope()
{
    // Undoes only an increment this scope made, so with nested scopes launches stay quiet until
    // the last quiet one ends.
    if (quiet)
        --registry().quietScopes;
}

bool QuietJobs::launchesQuietly()
{
    return registry().quietScopes > 0;
}

void QuietJobs::add (const void* job, const Device* device, std::function<void()> showWindow)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const juce::ScopedLock sl (registry().lock);
    registry().jobs.push_back ({ job, device, std::move (showWindow) });
}

void QuietJobs::remove (const void* job)
{
    const juce::ScopedLock sl (registry().lock);
    auto& jobs = registry().jobs;
    jobs.erase (std::remove_if (jobs.begin(), jobs.end(), [job] (const QuietJob& j) { return j.job == job; }), jobs.end());
}

void QuietJobs::showWindowsOf (const Device* device)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (device == nullptr)
        return;

    // Taken out first: a window shown once is not shown again, and showing one may launch or end other jobs.
    std::vector<std::function<void()>> toShow;
    {
        const juce::ScopedLock sl (registry().lock);
        auto& jobs = registry().jobs;
        for (auto it = jobs.begin(); it != jobs.end();)
        {
            if (it->device != device)
            {
                ++it;
                continue;
            }
            toShow.push_back (std::move (it->showWindow));
            // erase returns the element after the removed one, so the iterator is not advanced
            // here.
            it = jobs.erase (it);
        }
    }

    // Run with the lock released and from a separate list, so a callback may call add or remove
    // without disturbing the walk.
    for (auto& show : toShow)
        show();
}
} // namespace Solvane
