#pragma once

#include "Color.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace Solvane::Beluga
{
/** The Fade's colour table: a gradient of colour stops sampled 60 times a second over a pass of
    D milliseconds, ending dark. Kept apart from the operator so its bounds can be checked alone. */
class FadeTable
{
public:
    using Rgb = Color;

    struct Entry
    {
        Rgb color;
        double time = 0.0;
    };

    static constexpr double kFrameMs = 1000.0 / 60.0;
    // The longest pass the editors can set: step 9 at 20 bpm with gate 4. Longer (file) values
    // would size the table in the billions.
    static constexpr double kMaxDurationMs = 192000.0;
    static constexpr int kHoldTypeFirst = 5;

    /** The curve g of a segment for the linear fraction f (hold types are handled by the caller). */
    static double curve (int type, double f);

    /** Rebuilds table from the stops; durationMs is bounded to kMaxDurationMs, NaN counts as 0. */
    static void generate (std::vector<Entry>& table, const std::vector<Rgb>& colors, const std::vector<double>& positions,
                          const std::vector<int>& types, double durationMs);

    /** Why a set of stops cannot be a Fade (an empty text when it can): at least two colours,
        as many positions, ascending within 0..1, one type 0..6 per gap. */
    static juce::String checkStops (size_t colorCount, const std::vector<double>& positions, const std::vector<int>& types);
};
} // namespace Solvane::Beluga
