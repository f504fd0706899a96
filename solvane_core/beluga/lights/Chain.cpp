/*
 * Links a row of operators into one signal path: a list comes in through midiEnter(), goes from
 * each operator's exit to the next one's entry and leaves through the chain's own exit. The links
 * hold raw pointers to the operators, so after a change to the row reroute() has to run before the
 * next list enters.
 */
#include "Chain.h"

namespace Solvane::Beluga
{
Chain::~Chain()
{
    // Last first, as the editors remove them.
    while (! devices.empty())
        devices.pop_back();
}

void Chain::midiEnter (SignalList list)
{
    if (! list.stop && ! list.signals.empty() && activityHook)
        activityHook (list);

    if (! list.stop && ! enabled)
        return;

    // There is no entry before the first reroute(), so lists that arrive until then are dropped.
    if (entry)
        entry (std::move (list));
}

void Chain::reroute()
{
    const int n = (int) devices.size();

    for (int i = 0; i < n; ++i)
    {
        auto& device = *devices[(size_t) i];
        device.chain = this;
        device.index = i;
        device.runtime = runtime;
        // Comes after chain, index and runtime are set, because a container such as Choke passes
        // its runtime on to its inner chain here.
        device.rewire();
    }

    if (n == 0)
    {
        // An empty chain passes lists straight through.
        entry = [this] (SignalList list) { invokeExit (std::move (list)); };
        return;
    }

    auto* first = devices.front().get();
    entry = [first] (SignalList list) { first->midiEnter (std::move (list)); };

    for (int i = 1; i < n; ++i)
    {
        auto* next = devices[(size_t) i].get();
        devices[(size_t) i - 1]->exit = [next] (SignalList list) { next->midiEnter (std::move (list)); };
    }

    devices.back()->exit = [this] (SignalList list) { invokeExit (std::move (list)); };
}

void Chain::insert (int index, std::unique_ptr<Device> device)
{
    if (device == nullptr)
        return;

    device->runtime = runtime;
    index = juce::jlimit (0, (int) devices.size(), index);
    devices.insert (devices.begin() + index, std::move (device));
    reroute();
}

std::unique_ptr<Chain> Chain::clone (PurposeType purpose) const
{
    auto copy = std::make_unique<Chain>();
    copy->enabled = enabled;
    copy->routeKeys = routeKeys;

    for (const auto& device : devices)
        copy->devices.push_back (device->clone (purpose));

    return copy;
}

// Reaches only the direct operators; the inner chain of a Choke gets the runtime when that Choke
// is rewired.
void Chain::setRuntime (LightRuntime* newRuntime)
{
    runtime = newRuntime;

    for (auto& device : devices)
        device->runtime = newRuntime;
}
} // namespace Solvane::Beluga
