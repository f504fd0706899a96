/*
 * Computes a CRC-32 one byte at a time through a 256-entry table built at compile time.
 */
#include "FirmwareCrc32.h"

#include <array>

namespace Solvane::Firmware
{
namespace
{
    constexpr std::array<uint32_t, 256> makeTable()
    {
        std::array<uint32_t, 256> table {};
        for (uint32_t n = 0; n < 256; ++n)
        {
            auto c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }

    constexpr auto crcTable = makeTable();
} // namespace

uint32_t crc32 (uint32_t crc, const void* data, size_t length) noexcept
{
    if (length == 0 || data == nullptr)
        return crc;

    const auto* bytes = static_cast<const unsigned char*> (data);
    // The register is the complement of the CRC, so a returned value passed back in resumes where
    // it stopped; a crc of 0 starts the register at 0xFFFFFFFF.
    auto reg = ~crc;
    for (size_t i = 0; i < length; ++i)
        reg = (reg >> 8) ^ crcTable[(reg ^ bytes[i]) & 0xFFu];
    return ~reg;
}
} // namespace Solvane::Firmware
