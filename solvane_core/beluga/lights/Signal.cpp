/*
 * Defines when two signals count as the same and a hash that agrees with it. Both skip the
 * position when there is none, look at the innermost route alone and leave out range. A field
 * added to the hash must also be compared in operator==, or equal signals could land in different
 * buckets.
 */
#include "Signal.h"

#include <functional>

namespace Solvane::Beluga
{
bool Signal::operator== (const Signal& other) const
{
    if (output != other.output)
        return false;

    // Without this a position-less signal would equal one at any position yet hash differently,
    // which loses entries of the hash maps keyed by signals.
    if (hasPosition != other.hasPosition)
        return false;

    if (hasPosition && position != other.position)
        return false;

    if (color != other.color || macros != other.macros)
        return false;

    if (layer != other.layer || blending != other.blending)
        return false;

    if (routes.empty() || other.routes.empty())
        return routes.empty() && other.routes.empty();

    // Outer routes don't count: {{1}, {2}} equals {{7}, {2}}.
    return routes.back() == other.routes.back();
}

namespace
{
    std::uint64_t combine (std::uint64_t seed, std::int64_t value)
    {
        // The result depends on the order of the values, so swapped macros normally hash
        // differently.
        return seed ^ ((std::uint64_t) value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    }
} // namespace

std::uint64_t SignalHash::operator() (const Signal& signal) const
{
    std::uint64_t seed = std::hash<const void*>() (signal.output);

    if (signal.hasPosition)
        seed = combine (seed, signal.position);

    seed = combine (seed, signal.color.pack());
    seed = combine (seed, signal.layer);
    seed = combine (seed, (int) signal.blending);

    for (auto m : signal.macros)
        seed = combine (seed, m);

    if (! signal.routes.empty())
        for (auto v : signal.routes.back())
            seed = combine (seed, v);

    return seed;
}
} // namespace Solvane::Beluga
