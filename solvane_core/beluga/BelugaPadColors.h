#pragma once

#include <array>
#include <cstdint>

namespace Solvane::Beluga
{
/** The 18 pad colours (ARGB); entry 17 is an empty pad's colour and the off swatch. */
extern const std::array<std::uint32_t, 18> PadColors;

/** The colour index a note pad is uploaded with: the entry 1..17 equal to argb in all 32 bits;
    0 for entry 0 and for any colour the table does not hold. */
std::uint8_t noteColourIndex (std::uint32_t argb) noexcept;
} // namespace Solvane::Beluga
