#pragma once

#include <cstdint>

namespace Solvane::Beluga
{
/** One of the eight top buttons; buttons of one group switch their function together. */
struct ModeData
{
    bool enabled = false;
    std::uint32_t colour = 0xFF333333;
    std::int32_t function = 0; // 1: switched on
    std::int32_t group = 0;

    bool operator== (const ModeData& o) const noexcept
    {
        return enabled == o.enabled && colour == o.colour && function == o.function && group == o.group;
    }
};
} // namespace Solvane::Beluga
