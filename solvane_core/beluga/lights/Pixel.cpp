/*
 * Stores signals by layer and composites them into one colour. midiEnter() edits the map that
 * getColor() walks from the highest layer down, until a Normal light or a working Mask ends the
 * walk. Signals for another position change nothing.
 */
#include "Pixel.h"

#include <iterator>

namespace Solvane::Beluga
{
Pixel::Pixel()
{
    clear();
}

void Pixel::midiEnter (const Signal& signal)
{
    if (signal.position != position)
        return;

    // Widened before negating: layer 5 gets key -5 and sorts ahead of layer 0.
    const auto key = -(std::int64_t) signal.layer;

    if (signal.isOff())
    {
        layers.erase (key);
        return;
    }

    auto& stored = layers[key];
    stored = signal;
    stored.hasPosition = true;
}

void Pixel::clear()
{
    layers.clear();

    Signal base;
    base.color = {};
    base.layer = -100;
    base.position = 0;
    layers.emplace (baseKey, base);
}

Color Pixel::getColor() const
{
    Color acc;

    if (layers.empty())
        return acc;

    // Differences of layers near the ends of the int range overflow 32 bits.
    auto reaches = [] (const Signal& upper, const Signal& lower)
    {
        return (std::int64_t) upper.layer - (std::int64_t) lower.layer <= (std::int64_t) upper.range;
    };

    const Signal* previous = nullptr;

    for (auto it = layers.begin(); it != layers.end(); ++it)
    {
        const auto& light = it->second;
        const auto next = std::next (it);

        // A non-Normal light acts only if the next stored layer is within its range. With range
        // 200 above just the base at -100, layer 100 still counts (200 <= 200) and layer 101 is
        // skipped.
        if (light.blending != BlendingType::Normal && (next == layers.end() || ! reaches (light, next->second)))
        {
            previous = &light;
            continue;
        }

        // A Mask in reach hides everything below it, keeping what was mixed so far.
        if (light.blending == BlendingType::Mask)
            return acc;

        const bool multiply = previous != nullptr && previous->blending == BlendingType::Multiply
                              && reaches (*previous, light);

        acc.mix (light.color, multiply);

        if (light.blending == BlendingType::Normal)
            return acc;

        previous = &light;
    }

    return acc;
}
} // namespace Solvane::Beluga
