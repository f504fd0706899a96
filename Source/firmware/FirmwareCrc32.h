#pragma once

#include <cstddef>
#include <cstdint>

namespace Solvane::Firmware
{
/** CRC-32 as zlib, PNG and Ethernet compute it: the value passed in is continued over the
    bytes, so chaining calls over pieces gives the CRC of the pieces joined; 0 starts afresh. */
uint32_t crc32 (uint32_t crc, const void* data, size_t length) noexcept;
} // namespace Solvane::Firmware
