#pragma once

#include <array>
#include <cstdint>

namespace Solvane::Firmware
{
/**
    The block cipher Speck64/128 (27 rounds) with its designers' word order: the 16 key bytes
    are the little-endian words k0, l0, l1, l2; a block's word 0 is y, word 1 is x. The round
    keys belong to the instance, so two keys never share a table.
*/
class Speck64
{
public:
    using Key = std::array<uint8_t, 16>;
    using Block = std::array<uint32_t, 2>;

    explicit Speck64 (const Key& key) noexcept;

    Block encrypt (const Block& in) const noexcept;
    Block decrypt (const Block& in) const noexcept;

    /** Encrypts 8 bytes in place, each word little-endian as they lie in a file. */
    void encryptBytes (uint8_t* block) const noexcept;

    static constexpr int rounds = 27;

private:
    std::array<uint32_t, rounds> roundKeys {};
};
} // namespace Solvane::Firmware
