/*
 * Converts between 8-bit data and its packed form, group by group and without any state. pack
 * limits its input through unpackedSize beforehand, so its inner loop needs no capacity check,
 * while unpack checks the capacity at each byte.
 */
#include "SevenInEight.h"

#include <algorithm>

namespace Solvane
{
int SevenInEight::packedSize (int dataLength) noexcept
{
    if (dataLength <= 0)
        return 0;

    // 10 bytes are one full group and 3 over: 8 + 4 = 12.
    const int remainder = dataLength % 7;
    return 8 * (dataLength / 7) + (remainder != 0 ? remainder + 1 : 0);
}

int SevenInEight::unpackedSize (int packedLength) noexcept
{
    if (packedLength <= 0)
        return 0;

    // 12 packed bytes give 7 + 3 = 10. A remainder of 1 is a lone top-bits byte and adds nothing.
    const int remainder = packedLength % 8;
    return 7 * (packedLength / 8) + (remainder > 1 ? remainder - 1 : 0);
}

int SevenInEight::pack (const std::uint8_t* in, int length, std::uint8_t* out, int outCapacity) noexcept
{
    if (in == nullptr || out == nullptr)
        return 0;

    // A negative length makes count negative, so the loop is skipped and 0 is returned.
    const int count = std::min (length, unpackedSize (outCapacity));
    int written = 0;

    for (int start = 0; start < count; start += 7)
    {
        const int topBits = written++;
        out[topBits] = 0;

        for (int k = 0; k < 7 && start + k < count; ++k)
        {
            const auto byte = in[start + k];
            // For 0x85 at k = 2, 0x04 joins the top-bits byte and 0x05 is written as data.
            out[topBits] = (std::uint8_t) (out[topBits] | ((byte >> 7) << k));
            out[written++] = (std::uint8_t) (byte & 0x7F);
        }
    }

    return written;
}

int SevenInEight::unpack (const std::uint8_t* in, int length, std::uint8_t* out, int outCapacity) noexcept
{
    if (in == nullptr || out == nullptr)
        return 0;

    int count = 0;

    // Bit j of the group's first byte returns as bit 7 of data byte j: 0x04 and 0x05 at j = 2 give
    // 0x85.
    for (int start = 0; start < length; start += 8)
        for (int j = 0; j < 7 && start + 1 + j < length && count < outCapacity; ++j)
            out[count++] = (std::uint8_t) ((in[start + 1 + j] & 0x7F) | (((in[start] >> j) & 1) << 7));

    return count;
}
} // namespace Solvane
