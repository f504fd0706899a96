#pragma once

#include <cstdint>

namespace Solvane::Heron
{
/** Names one parameter of the Heron's parameter table by its 16-bit number. */
enum Parameter : std::uint16_t
{
};
} // namespace Solvane::Heron
