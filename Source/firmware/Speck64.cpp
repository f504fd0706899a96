/*
 * Expands a 16-byte key into 27 round keys once, in the constructor, then runs through them
 * forwards to encrypt a block and backwards to decrypt it. Bytes become words and back by shifts,
 * so the result does not depend on the machine's byte order.
 */
#include "Speck64.h"

namespace Solvane::Firmware
{
namespace
{
    // r must stay within 1 to 31, since shifting by 32 is undefined.
    constexpr uint32_t rotl (uint32_t x, int r) noexcept { return (x << r) | (x >> (32 - r)); }
    constexpr uint32_t rotr (uint32_t x, int r) noexcept { return (x >> r) | (x << (32 - r)); }

    uint32_t readLittleEndian (const uint8_t* p) noexcept
    {
        return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
    }

    void writeLittleEndian (uint8_t* p, uint32_t v) noexcept
    {
        for (int i = 0; i < 4; ++i)
            p[i] = (uint8_t) (v >> (8 * i));
    }
} // namespace

Speck64::Speck64 (const Key& key) noexcept
{
    uint32_t k = readLittleEndian (key.data());
    std::array<uint32_t, rounds + 2> l {};
    for (int i = 0; i < 3; ++i)
        l[(size_t) i] = readLittleEndian (key.data() + 4 * (i + 1));

    roundKeys[0] = k;
    for (uint32_t i = 0; i < (uint32_t) rounds - 1; ++i)
    {
        // The last pass, i = 25, writes l[28], the final one of the 29 elements.
        l[i + 3] = (k + rotr (l[i], 8)) ^ i;
        k = rotl (k, 3) ^ l[i + 3];
        roundKeys[i + 1] = k;
    }
}

Speck64::Block Speck64::encrypt (const Block& in) const noexcept
{
    auto y = in[0];
    auto x = in[1];
    for (auto roundKey : roundKeys)
    {
        x = (rotr (x, 8) + y) ^ roundKey;
        y = rotl (y, 3) ^ x;
    }
    return { y, x };
}

Speck64::Block Speck64::decrypt (const Block& in) const noexcept
{
    auto y = in[0];
    auto x = in[1];
    for (int i = rounds - 1; i >= 0; --i)
    {
        // Undoes a round in reverse: y first, from the x that round produced, then x, which needs
        // the restored y.
        y = rotr (y ^ x, 3);
        x = rotl ((x ^ roundKeys[(size_t) i]) - y, 8);
    }
    return { y, x };
}

void Speck64::encryptBytes (uint8_t* block) const noexcept
{
    const auto out = encrypt ({ readLittleEndian (block), readLittleEndian (block + 4) });
    writeLittleEndian (block, out[0]);
    writeLittleEndian (block + 4, out[1]);
}
} // namespace Solvane::Firmware
