// Reads arbitrary text as a Beluga preset file: a file is taken whole or refused whole with a
// reason, and whatever is taken stands in the layout (every pad passes the layout's own check, its
// groups lie inside the 64 pads) and writes back and reads again as itself.
#include "beluga/BelugaDataAdapter.h"
#include "beluga/BelugaPresets.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    auto preset = Solvane::Beluga::createPreset (data[0] % 9);
    const auto before = preset->toJson();
    const auto text = juce::String::fromUTF8 ((const char*) data + 1, (int) size - 1);

    juce::String problem;
    if (! preset->fromJson (text, &problem))
    {
        if (problem.isEmpty() || preset->toJson() != before)
            std::abort();
        return 0;
    }

    for (int i = 0; i < 64; ++i)
        if (Solvane::BelugaDataAdapter::checkPad (preset->pads, i).isNotEmpty())
            std::abort();

    auto again = Solvane::Beluga::createPreset (0);
    if (! again->fromJson (preset->toJson()) || again->toJson() != preset->toJson())
        std::abort();

    return 0;
}
