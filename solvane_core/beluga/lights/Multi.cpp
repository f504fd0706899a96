/*
 * Routes each key to inner chains by way of a shared preprocess chain. midiProcess picks the
 * chains for a new press, remembers them in routeTable and pushes them on the signal's routes; the
 * preprocess chain then hands its result to preprocessExit, which pops that entry and feeds the
 * chosen chains. Because the route travels with the signal, lights that the preprocess chain
 * delays still reach the chains of their own press.
 */
#include "Multi.h"

#include <map>

namespace Solvane::Beluga
{
std::set<Multi*> Multi::instances;

Multi::Multi() : Multi (nullptr, {}, MultiType::Forward)
{
}

Multi::Multi (std::unique_ptr<Chain> preprocessChain, std::vector<std::unique_ptr<Chain>> innerChains, MultiType multiMode)
    : Group (std::move (innerChains), "multi", "Multi"),
      preprocess (preprocessChain != nullptr ? std::move (preprocessChain) : std::make_unique<Chain>()),
      mode (multiMode)
{
    instances.insert (this);
}

Multi::~Multi()
{
    instances.erase (this);
}

std::vector<int> Multi::chooseChains (const Signal& press)
{
    const int n = (int) chains.size();

    switch (mode)
    {
        case MultiType::Forward:
            currentChain = currentChain + 1 < n ? currentChain + 1 : 0;
            break;

        case MultiType::Backward:
            // Both -1 and 0 step to the last chain: three chains give 2, 1, 0, 2.
            currentChain = (currentChain < 1 ? n : currentChain) - 1;
            break;

        case MultiType::Random:
            currentChain = n >= 1 ? random.nextInt (n) : 0;
            break;

        case MultiType::RandomPlus:
            // With no previous choice every chain may come first; after that never the same one twice.
            if (n > 1 && currentChain < 0)
                currentChain = random.nextInt (n);
            else if (n > 1)
            {
                // Drawing from one value fewer and skipping over the previous choice keeps the
                // rest equally likely: with four chains and 1 chosen last, draws 0, 1, 2 give 0,
                // 2, 3.
                const int r = random.nextInt (n - 1);
                currentChain = r >= currentChain ? r + 1 : r;
            }
            else
                currentChain = 0;
            break;

        case MultiType::Key:
        {
            std::vector<int> routed;

            for (int i = 0; i < n; ++i)
                if (press.position < chains[(size_t) i]->routeKeys.size() && chains[(size_t) i]->routeKeys[press.position])
                    routed.push_back (i);

            // The result may be empty; the press is still recorded, and preprocessExit then
            // delivers it to no chain.
            return routed;
        }

        default:
            break;
    }

    return { currentChain };
}

void Multi::midiProcess (SignalList list)
{
    SignalList routed;

    for (const auto& s : list.signals)
    {
        Signal t = s;
        t.hasPosition = true;
        Signal key = s;
        key.color = { 63, 63, 63 };

        if (auto found = routeTable.find (key); found != routeTable.end())
        {
            // A second press of a held key reuses its chains, so one release reaches them all.
            t.routes.push_back (found->second);

            if (s.isOff())
                routeTable.erase (found);
        }
        else if (s.isOff())
        {
            // A release whose press this Multi never saw goes nowhere.
            continue;
        }
        else
        {
            auto chosen = chooseChains (t);
            t.routes.push_back (chosen);
            routeTable[key] = std::move (chosen);
        }

        routed.signals.push_back (std::move (t));
    }

    preprocess->midiEnter (std::move (routed));
}

void Multi::preprocessExit (SignalList list)
{
    // The stop list that stopped() sends through the preprocess chain ends here.
    if (list.stop)
        return;

    if (chains.empty())
    {
        // The entry pushed by midiProcess must come off here too, or an enclosing Multi would pop
        // the wrong one.
        for (auto& s : list.signals)
            if (! s.routes.empty())
                s.routes.pop_back();

        invokeExit (std::move (list));
        return;
    }

    // Grouping by index gives each chain one list, in ascending chain order, with the signals'
    // order kept.
    std::map<int, SignalList> buckets;

    for (auto& s : list.signals)
    {
        if (s.routes.empty())
            continue;

        const auto route = std::move (s.routes.back());
        s.routes.pop_back();

        for (int i : route)
        {
            auto& copy = buckets[i].signals.emplace_back (s);
            copy.hasPosition = true;
        }
    }

    const int n = (int) chains.size();

    for (auto& [i, bucket] : buckets)
        if (i >= 0 && i < n)
            chains[(size_t) i]->midiEnter (std::move (bucket));
}

void Multi::stopped()
{
    Group::stopped();
    preprocess->midiEnter (SignalList::stopList());
    // Forward starts again at chain 0, and RandomPlus may pick any chain.
    currentChain = -1;
}

std::unique_ptr<Device> Multi::clone (PurposeType purpose) const
{
    auto copy = std::make_unique<Multi> (preprocess->clone (purpose), cloneChains (purpose), mode);
    copy->selectedChain = selectedChain;
    return withFlagsOf (std::move (copy));
}

void Multi::rewire()
{
    wireChain (*preprocess, [this] (SignalList list) { preprocessExit (std::move (list)); });
    Group::rewire();
}
} // namespace Solvane::Beluga
