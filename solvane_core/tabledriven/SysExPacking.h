#pragma once

#include <cstdint>

namespace Solvane::TableDriven
{
/**
    The 7-in-8 packing of the table-driven models: groups of up to seven bytes,
    each behind one byte that carries their top bits (bit i for byte i).
*/
struct SysExPacking
{
    /** Packs length bytes into out, which needs packedSize (length) bytes; returns the packed length. */
    static std::uint16_t data_to_sysex (const std::uint8_t* in, std::uint8_t* out, std::uint16_t length);

    /** Unpacks length packed bytes into out, which needs unpackedSize (length) bytes; returns the data count.
        A lone top-bits byte at the end yields nothing. */
    static std::uint8_t sysex_to_data (const std::uint8_t* in, std::uint8_t* out, std::uint8_t length);

    static int packedSize (int dataLength) noexcept;
    static int unpackedSize (int packedLength) noexcept;
};
} // namespace Solvane::TableDriven
