/*
 * Converts 8-bit data to bytes below 80 hex and back, in groups of seven data bytes behind one
 * top-bits byte. Callers size the output buffer with the size functions first.
 */
#include "SysExPacking.h"

namespace Solvane::TableDriven
{
int SysExPacking::packedSize (int dataLength) noexcept
{
    if (dataLength <= 0)
        return 0;

    // A partial group costs its bytes plus one: 10 bytes take 8 + 3 + 1 = 12.
    const int remainder = dataLength % 7;
    return (dataLength / 7) * 8 + (remainder != 0 ? remainder + 1 : 0);
}

int SysExPacking::unpackedSize (int packedLength) noexcept
{
    if (packedLength <= 0)
        return 0;

    const int remainder = packedLength % 8;
    return (packedLength / 8) * 7 + (remainder > 1 ? remainder - 1 : 0);
}

std::uint16_t SysExPacking::data_to_sysex (const std::uint8_t* in, std::uint8_t* out, std::uint16_t length)
{
    int written = 0;

    for (int start = 0; start < (int) length; start += 7)
    {
        // The slot is reserved first, as its bits gather while the group is written: 81 hex at k =
        // 2 adds 04 here and writes 01.
        const int top = written++;
        out[top] = 0;

        for (int k = 0; k < 7 && start + k < (int) length; ++k)
        {
            const auto byte = in[start + k];
            out[top] = (std::uint8_t) (out[top] | ((byte >> 7) << k));
            out[written++] = (std::uint8_t) (byte & 0x7f);
        }
    }

    return (std::uint16_t) written;
}

std::uint8_t SysExPacking::sysex_to_data (const std::uint8_t* in, std::uint8_t* out, std::uint8_t length)
{
    int count = 0;

    for (int start = 0; start < (int) length; start += 8)
        for (int j = 0; j < 7 && start + 1 + j < (int) length; ++j)
            out[count++] = (std::uint8_t) ((in[start + 1 + j] & 0x7f) | (((in[start] >> j) & 1) << 7));

    return (std::uint8_t) count;
}
} // namespace Solvane::TableDriven
