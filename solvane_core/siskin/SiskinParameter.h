#pragma once

#include <cstdint>

namespace Solvane::Siskin
{
/** Names one parameter of the Siskin's parameter table by its 16-bit number. */
enum Parameter : std::uint16_t
{
};
} // namespace Solvane::Siskin
