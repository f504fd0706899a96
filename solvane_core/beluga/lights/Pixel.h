#pragma once

#include "Signal.h"

#include <cstdint>
#include <map>

namespace Solvane::Beluga
{
/** One light position: one light per layer, composited top down by the layers' blendings. */
class Pixel
{
public:
    Pixel();

    /** An on signal sets the light of its layer, an off signal removes it; other positions are ignored. */
    void midiEnter (const Signal& signal);

    /** Only the black base entry stays. */
    void clear();

    Color getColor() const;

    std::uint8_t position = 0;

    /** Keyed by minus the layer, so the highest layer comes first. 64 bits: minus a layer near -2^31 does
        not fit 32. */
    std::map<std::int64_t, Signal> layers;

    /** The base entry's key: below every ordinary layer. */
    static constexpr std::int64_t baseKey = 10000;
};
} // namespace Solvane::Beluga
