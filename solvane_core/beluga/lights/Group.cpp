/*
 * Feeds each incoming list to its chains in order and lets their outputs leave through the group's
 * own exit. The constructor only stores the chains; rewire must run before they are used, as it
 * sets their parent, runtime and exit.
 */
#include "Group.h"

namespace Solvane::Beluga
{
Group::Group() : Group (std::vector<std::unique_ptr<Chain>>())
{
}

Group::Group (std::vector<std::unique_ptr<Chain>> innerChains, juce::String type, juce::String name)
    : Device (std::move (type), std::move (name)), chains (std::move (innerChains))
{
}

void Group::midiProcess (SignalList list)
{
    // An empty group lets the list through instead of swallowing it.
    if (chains.empty())
    {
        invokeExit (std::move (list));
        return;
    }

    for (auto& chain : chains)
    {
        SignalList copy;
        copy.signals = list.signals;

        for (auto& s : copy.signals)
            s.hasPosition = true;

        chain->midiEnter (std::move (copy));
    }
}

void Group::stopped()
{
    // Operators inside the chains have jobs of their own, which cancelling the group's jobs does
    // not reach.
    for (auto& chain : chains)
        chain->midiEnter (SignalList::stopList());
}

std::vector<std::unique_ptr<Chain>> Group::cloneChains (PurposeType purpose) const
{
    std::vector<std::unique_ptr<Chain>> copies;

    for (const auto& chain : chains)
        copies.push_back (chain->clone (purpose));

    return copies;
}

std::unique_ptr<Device> Group::clone (PurposeType purpose) const
{
    // The copied chains stay unwired until rewire runs on the new group.
    auto copy = std::make_unique<Group> (cloneChains (purpose));
    copy->selectedChain = selectedChain;
    return withFlagsOf (std::move (copy));
}

void Group::removeChain (int index)
{
    if (index < 0 || index >= (int) chains.size())
        return;
    chains.erase (chains.begin() + index);
    rewire();
}

void Group::wireChain (Chain& chain, std::function<void (SignalList)> exitTo)
{
    chain.parent = this;
    // The runtime must be set before reroute, which calls rewire on the chain's operators; a
    // nested group hands its runtime on to its own chains there.
    chain.setRuntime (runtime);
    chain.exit = std::move (exitTo);
    chain.reroute();
}

void Group::rewire()
{
    for (auto& chain : chains)
        wireChain (*chain, [this] (SignalList list) { invokeExit (std::move (list)); });
}
} // namespace Solvane::Beluga
