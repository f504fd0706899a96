#pragma once

#include <cstdint>

namespace Solvane::Beluga
{
/** One of the eight side buttons: shown and kept in files, never uploaded. */
struct FuncData
{
    bool enabled = false;
    std::uint32_t colour = 0xFF333333;

    bool operator== (const FuncData& o) const noexcept { return enabled == o.enabled && colour == o.colour; }
};
} // namespace Solvane::Beluga
