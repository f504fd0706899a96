// The operators the light benchmarks fill their tracks with: a mix every press passes through
// to an LED, and nests of containers.
#pragma once

#include "beluga/lights/Chain.h"
#include "beluga/lights/Choke.h"
#include "beluga/lights/Group.h"
#include "beluga/lights/KeyFilter.h"
#include "beluga/lights/Layer.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Output.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Refresh.h"
#include "beluga/lights/Tone.h"

#include <array>
#include <memory>
#include <vector>

namespace bench
{
/** Operator i of the mix: Layer, Tone, Paint, Output, a pass-all Key Filter, Refresh, in turn.
    Each Paint made is listed in `paints`, so a benchmark can change what a press shows. */
inline std::unique_ptr<Solvane::Beluga::Device> mixedOperator (int i, std::vector<Solvane::Beluga::Paint*>& paints)
{
    using namespace Solvane::Beluga;
    std::array<bool, 101> all {};
    all.fill (true);

    switch (i % 6)
    {
        case 0: return std::make_unique<Layer> (0, BlendingType::Normal, 200);
        case 1: return std::make_unique<Tone> (0.0, 1.0, 0.0, 1.0, 0.0);
        case 2:
        {
            auto paint = std::make_unique<Paint> (Color (63, 0, 0));
            paints.push_back (paint.get());
            return paint;
        }
        case 3: return std::make_unique<Output> (-1);
        case 4: return std::make_unique<KeyFilter> (all);
        default: return std::make_unique<Refresh> (std::array<bool, 4> { true, false, false, false });
    }
}

/** A Group holding one mixed operator: what every tenth place of a benchmark's chain gets. */
inline std::unique_ptr<Solvane::Beluga::Device> groupOf (std::unique_ptr<Solvane::Beluga::Device> inner)
{
    using namespace Solvane::Beluga;
    auto chain = std::make_unique<Chain>();
    chain->devices.push_back (std::move (inner));
    std::vector<std::unique_ptr<Chain>> chains;
    chains.push_back (std::move (chain));
    return std::make_unique<Group> (std::move (chains));
}

/** n mixed operators appended to the chain, every tenth inside a Group of its own. */
inline void appendMixedOperators (Solvane::Beluga::Chain& chain, int n, std::vector<Solvane::Beluga::Paint*>& paints)
{
    for (int i = 0; i < n; ++i)
        chain.devices.push_back (i % 10 == 9 ? groupOf (mixedOperator (i, paints)) : mixedOperator (i, paints));
    chain.reroute();
}

/** Containers nested `depth` deep (Group, Multi, Choke in turn from the outside), each chain holding
    a Paint beside the next container; the innermost chain holds a Layer and a Paint. */
inline std::unique_ptr<Solvane::Beluga::Device> nestedContainers (int depth)
{
    using namespace Solvane::Beluga;
    auto chain = std::make_unique<Chain>();
    if (depth <= 1)
        chain->devices.push_back (std::make_unique<Layer> (0, BlendingType::Normal, 200));
    chain->devices.push_back (std::make_unique<Paint> (Color (0, 63, 0)));
    if (depth > 1)
        chain->devices.push_back (nestedContainers (depth - 1));

    std::vector<std::unique_ptr<Chain>> chains;
    switch (depth % 3)
    {
        case 0:
            chains.push_back (std::move (chain));
            return std::make_unique<Group> (std::move (chains));
        case 2:
            chains.push_back (std::move (chain));
            return std::make_unique<Multi> (std::make_unique<Chain>(), std::move (chains), MultiType::Forward);
        default:
            return std::make_unique<Choke> (1, std::move (chain));
    }
}

/** The operators of a chain and of every chain inside its containers. */
inline int countOperators (const Solvane::Beluga::Chain& chain)
{
    using namespace Solvane::Beluga;
    int count = 0;
    for (auto& op : chain.devices)
    {
        ++count;
        if (auto* choke = dynamic_cast<const Choke*> (op.get()); choke != nullptr && choke->chain != nullptr)
            count += countOperators (*choke->chain);
        if (auto* multi = dynamic_cast<const Multi*> (op.get()); multi != nullptr && multi->preprocess != nullptr)
            count += countOperators (*multi->preprocess);
        if (auto* group = dynamic_cast<const Group*> (op.get()))
            for (auto& inner : group->chains)
                count += countOperators (*inner);
    }
    return count;
}
} // namespace bench
