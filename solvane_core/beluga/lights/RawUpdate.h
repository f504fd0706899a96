#pragma once

#include <cstdint>

namespace Solvane::Beluga
{
/** One changed position of a screen with its new 6-bit colour. */
struct RawUpdate
{
    std::uint8_t position = 0, r = 0, g = 0, b = 0;
};
} // namespace Solvane::Beluga
