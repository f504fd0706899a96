// Reads arbitrary bytes as a Plover preset file: a file is taken whole or refused whole, and what is
// taken is nothing but the controller's own preset messages of the page, data bytes inside, each
// as it stands in the file and in the file's order.
#include "plover/PloverMessages.h"
#include "plover/PloverTransferJob.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    const juce::uint8 page = (data[0] & 1) != 0 ? 0x0C : 0x0B;
    const auto result = Solvane::PloverTransferJob::parsePresetData (data + 1, size - 1, page);

    if (result.failure.isEmpty() == result.messages.empty())
        std::abort();

    const auto* next = data + 1;
    const auto* end = data + size;
    for (const auto& m : result.messages)
    {
        const auto* raw = m.getRawData();
        const auto length = m.getRawDataSize();

        if (length < 9 || raw[0] != 0xF0 || raw[length - 1] != 0xF7)
            std::abort();
        if (raw[1] != 0x00 || raw[2] != 0x6A || raw[3] != 0x3C || raw[5] != 0x64 || raw[6] != 0x04 || raw[7] != page)
            std::abort();
        for (int i = 1; i < length - 1; ++i)
            if (raw[i] > 0x7F)
                std::abort();

        next = std::search (next, end, raw, raw + length);
        if (next == end)
            std::abort();
        next += length;
    }

    return 0;
}
