#pragma once

#include "HeronTables.h"

#include <array>

namespace Solvane::Heron
{
/**
    The bytes a Heron reported in the reserved positions of each command group,
    kept per group and position. A group's value message sends back what that
    group reported (0 before any reply), so one group's reserved bytes never end
    up in another's.
*/
class HeronReservedBytes
{
public:
    HeronReservedBytes() { clear(); }

    void clear() noexcept
    {
        for (auto& group : bytes)
            group.fill (0);
    }

    std::uint8_t get (int group, int position) const noexcept
    {
        return isPlace (group, position) ? bytes[(size_t) group][(size_t) position] : 0;
    }

    void set (int group, int position, std::uint8_t value) noexcept
    {
        if (isPlace (group, position))
            bytes[(size_t) group][(size_t) position] = value;
    }

private:
    static bool isPlace (int group, int position) noexcept
    {
        return group >= 0 && group < numResolverRows && position >= 0 && position < maxPayloadItems;
    }

    std::array<std::array<std::uint8_t, maxPayloadItems>, numResolverRows> bytes;
};
} // namespace Solvane::Heron
