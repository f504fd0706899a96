/*
 * Holds the pad palette and finds a colour's index by searching from entry 1, so 0xFFFF80C0 gives
 * 1, while entry 0 and unknown colours share 0.
 */
#include "BelugaPadColors.h"

namespace Solvane::Beluga
{
const std::array<std::uint32_t, 18> PadColors {
    0xFFFF4040, 0xFFFF80C0, 0xFFC000C0, 0xFFD0A0F0, 0xFFB8B0FF, 0xFF50B0FF, 0xFF80D0FF, 0xFF00D8D8, 0xFF70FFD0,
    0xFF90FF90, 0xFFB0FF50, 0xFFFFFF55, 0xFFFFF2A8, 0xFFF0E4C0, 0xFFFFC480, 0xFFFF7060, 0xFFB0B0B0, 0xFF333333
};

std::uint8_t noteColourIndex (std::uint32_t argb) noexcept
{
    for (std::size_t i = 1; i < PadColors.size(); ++i)
        if (PadColors[i] == argb)
            return (std::uint8_t) i;

    return 0;
}
} // namespace Solvane::Beluga
