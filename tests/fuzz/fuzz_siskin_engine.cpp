// Resolves an arbitrary reply (7-bit data, as MIDI carries it) into a parameter state, then builds
// every parameter's messages from it: nothing may crash, and every message must stay well framed.
#include "siskin/SiskinMessages.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    Solvane::Siskin::ParameterState state;
    std::vector<std::uint8_t> bytes (data + 1, data + size);
    for (auto& b : bytes)
        b &= 0x7f;

    Solvane::Siskin::resolveCommand (data[0], bytes.data(), (int) bytes.size(), state);

    for (int p = 0; p < Solvane::Siskin::numParameters; ++p)
        for (bool request : { true, false })
        {
            const auto m = Solvane::Siskin::makeParamCommand ((Solvane::Siskin::Parameter) p, &state, request);
            const auto* raw = m.getRawData();

            if (m.getRawDataSize() < 10 || raw[0] != 0xF0 || raw[m.getRawDataSize() - 1] != 0xF7)
                std::abort();

            for (int i = 1; i < m.getRawDataSize() - 1; ++i)
                if (raw[i] >= 0x80)
                    std::abort();
        }

    return 0;
}
