// Reads arbitrary text as a Beluga preset file: a file is taken whole or refused whole with a
// reason, and whatever is taken stands in the layout (every pad passes the layout's own check, its
// groups lie inside the 64 pads) and writes back and reads again as itself.
#include "beluga/BelugaDataAdapter.h"
#include "beluga/BelugaPresets.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
/** Each preset as it is before it reads anything: the same for every input, so made once. */
const Solvane::BelugaDataAdapter& untouched (int index)
{
    static std::array<std::unique_ptr<Solvane::BelugaDataAdapter>, 9> made;
    auto& preset = made[(size_t) index];
    if (preset == nullptr)
        preset = Solvane::Beluga::createPreset (index);
    return *preset;
}

bool holdsTheSame (const Solvane::BelugaDataAdapter& a, const Solvane::BelugaDataAdapter& b)
{
    return a.pads == b.pads && a.modes == b.modes && a.funcs == b.funcs;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    const int index = data[0] % 9;
    auto preset = Solvane::Beluga::createPreset (index);
    const auto text = juce::String::fromUTF8 ((const char*) data + 1, (int) size - 1);

    juce::String problem;
    if (! preset->fromJson (text, &problem))
    {
        if (problem.isEmpty() || ! holdsTheSame (*preset, untouched (index)))
            std::abort();
        return 0;
    }

    for (int i = 0; i < 64; ++i)
        if (Solvane::BelugaDataAdapter::checkPad (preset->pads, i).isNotEmpty())
            std::abort();

    auto again = Solvane::Beluga::createPreset (0);
    if (! again->fromJson (preset->toJson()) || ! holdsTheSame (*again, *preset))
        std::abort();

    return 0;
}
