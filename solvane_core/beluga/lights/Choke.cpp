/*
 * Gates an inner chain so that a press through one Choke closes the others with the same target. A
 * press in midiProcess() calls handleChoke() on the others through the shared set of instances and
 * then opens this one. What the inner chain sends comes back through chainExit(), which remembers
 * the lights still on, so that closing can turn off exactly those.
 */
#include "Choke.h"

#include <algorithm>

namespace Solvane::Beluga
{
std::set<Choke*> Choke::instances;

Choke::Choke (int group, std::unique_ptr<Chain> innerChain)
    : Device ("choke", "Choke"), target (group), chain (innerChain != nullptr ? std::move (innerChain) : std::make_unique<Chain>())
{
    instances.insert (this);
}

Choke::~Choke()
{
    instances.erase (this);
}

void Choke::midiProcess (SignalList list)
{
    auto& signals = list.signals;

    if (choked)
    {
        const auto firstOn = std::find_if (signals.begin(), signals.end(), [] (const Signal& s) { return s.isOn(); });

        // Without a press a closed Choke stays closed and drops the list; with one, it drops only
        // the releases ahead of the first press.
        if (firstOn == signals.end())
            return;

        signals.erase (signals.begin(), firstOn);

        // The releases of a closed Choke run through other operators, which may make or destroy Chokes.
        const auto others = instances;

        // Looking each pointer up in the live set first skips Chokes destroyed earlier in this
        // loop.
        for (auto* other : others)
            if (instances.count (other) != 0)
                other->handleChoke (target, this);

        // Opens only after the others have closed, so their releases go out before the new lights.
        choked = false;
    }

    SignalList copy;
    copy.signals = std::move (signals);

    for (auto& s : copy.signals)
        s.hasPosition = true;

    chain->midiEnter (std::move (copy));
}

void Choke::handleChoke (int group, Choke* source)
{
    if (this == source || target != group || choked)
        return;

    // Set before the stop, so that chainExit() drops anything the chain still sends. The releases
    // below therefore go to the exit directly.
    choked = true;
    chain->midiEnter (SignalList::stopList());

    SignalList releases;

    for (const auto& [key, lit] : litSignals)
    {
        auto& off = releases.signals.emplace_back (lit);
        off.color = {};
    }

    litSignals.clear();
    invokeExit (std::move (releases));
}

void Choke::chainExit (SignalList list)
{
    if (choked)
        return;

    for (const auto& s : list.signals)
    {
        // Layer 3 is stored as -3 and sorts before layer 1, so at one position the releases go out
        // from the highest layer down.
        const LightKey key { s.output, s.position, -(std::int64_t) s.layer };

        if (s.isOn())
        {
            auto& stored = litSignals[key];
            stored = s;
            stored.hasPosition = true;
        }
        else
        {
            litSignals.erase (key);
        }
    }

    invokeExit (std::move (list));
}

// Unlike handleChoke(), this forgets the held lights without sending releases for them.
void Choke::stopped()
{
    chain->midiEnter (SignalList::stopList());
    litSignals.clear();
    choked = true;
}

std::unique_ptr<Device> Choke::clone (PurposeType purpose) const
{
    return withFlagsOf (std::make_unique<Choke> (target, chain->clone (purpose)));
}

void Choke::rewire()
{
    chain->parent = this;
    chain->setRuntime (runtime);
    chain->exit = [this] (SignalList list) { chainExit (std::move (list)); };
    // Comes last, as it hands the chain's runtime to the inner operators.
    chain->reroute();
}
} // namespace Solvane::Beluga
