#pragma once

#include "Color.h"
#include "LightEnums.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Solvane::Beluga
{
class LightOutput;

/** One light event: a colour at a position on a layer, with the macros of the moment it was made. */
struct Signal
{
    LightOutput* output = nullptr;
    Color color { 63, 63, 63 };
    int layer = 0;
    BlendingType blending = BlendingType::Normal;
    std::array<int, 4> macros { 1, 1, 1, 1 };
    /** One entry per Multi the signal is inside of; only the last one is compared and hashed. */
    std::vector<std::vector<int>> routes;
    bool hasPosition = true;
    std::uint8_t position = 11;
    int range = 200;

    bool isOff() const { return color.isOff(); }
    bool isOn() const { return color.isOn(); }

    /** Same output, position, colour, macros, layer, blending and innermost routing entry; range never counts.
        A signal without a position equals only signals without one, so equal signals always hash alike. */
    bool operator== (const Signal& other) const;
    bool operator!= (const Signal& other) const { return ! (*this == other); }
};

/** The hash of every unordered container of signals; equal signals hash alike. */
struct SignalHash
{
    std::uint64_t operator() (const Signal& signal) const;
};
} // namespace Solvane::Beluga
