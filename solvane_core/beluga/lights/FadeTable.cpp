/*
 * Samples a gradient of colour stops into timed table entries, one per frame. For each frame,
 * generate finds the segment that its fraction of the pass falls in, shapes the fraction with
 * curve and mixes the two stop colours. checkStops is stricter than generate, which accepts
 * surplus types and positions out of order.
 */
#include "FadeTable.h"

#include <algorithm>
#include <cmath>

namespace Solvane::Beluga
{
// The curves all run from 0 to 1; at f = 0.25, types 1 to 4 give 0.125, 0.375, 0.0625 and 0.4375.
double FadeTable::curve (int type, double f)
{
    switch (type)
    {
        case 1: return f < 0.5 ? 2.0 * f * f : 1.0 - 2.0 * (f - 1.0) * (f - 1.0);
        case 2:
        {
            const double d = (f - 0.5) * (f - 0.5);
            return f < 0.5 ? 0.5 - 2.0 * d : 0.5 + 2.0 * d;
        }
        case 3: return f * f;
        case 4: return 1.0 - (1.0 - f) * (1.0 - f);
        default: return f;
    }
}

void FadeTable::generate (std::vector<Entry>& table, const std::vector<Rgb>& colors, const std::vector<double>& positions,
                          const std::vector<int>& types, double durationMs)
{
    table.clear();
    const size_t n = colors.size();
    // Stops that do not fit together give the first colour as the only entry, or an empty table if
    // there are no colours.
    if (n < 2 || positions.size() != n || types.size() + 1 < n)
    {
        if (n > 0)
            table.push_back ({ colors.front(), 0.0 });
        return;
    }

    double d = std::isnan (durationMs) ? 0.0 : std::min (durationMs, kMaxDurationMs);
    if (d < 0.0)
        return;

    table.reserve ((size_t) (d / kFrameMs) + 2);
    for (double t = 0.0; t <= d; t += kFrameMs)
    {
        const double p = d > 0.0 ? t / d : 0.0;

        // The last segment is the fallback. A fraction exactly on a stop belongs to the earlier
        // segment: stops 0, 0.5, 1 and p = 0.5 give s = 0 and f = 1.
        size_t s = n - 2;
        for (size_t i = 0; i + 2 < n; ++i)
        {
            if (p <= positions[i + 1])
            {
                s = i;
                break;
            }
        }

        const double from = positions[s];
        const double to = positions[s + 1];
        // Two stops at the same position would otherwise divide by zero.
        const double f = to <= from ? 0.0 : std::clamp ((p - from) / (to - from), 0.0, 1.0);
        const int type = types[std::min (s, types.size() - 1)];

        const Rgb a = colors[s];
        const Rgb b = colors[s + 1];
        Rgb c = a;
        // Types 5 and 6 keep the segment's first colour throughout.
        if (type < kHoldTypeFirst || type > 6)
        {
            const double g = curve (type, f);
            const auto mix = [g] (int x, int y)
            { return (juce::uint8) std::clamp ((int) std::trunc (x + (y - x) * g), 0, 63); };
            c = { mix (a.r, b.r), mix (a.g, b.g), mix (a.b, b.b) };
        }
        table.push_back ({ c, t });
    }

    // The last frame can fall short of the end: a 40 ms pass samples 0, 16.7 and 33.3, so the dark
    // entry is added at 40.
    if (! table.empty() && table.back().color != Rgb {})
        table.push_back ({ Rgb {}, d });
}

juce::String FadeTable::checkStops (size_t colorCount, const std::vector<double>& positions, const std::vector<int>& types)
{
    if (colorCount < 2)
        return "needs at least two colours";
    if (positions.size() != colorCount)
        return "needs one position per colour";
    if (types.size() + 1 != colorCount)
        return "needs one type per gap between colours";

    for (size_t i = 0; i < positions.size(); ++i)
    {
        // The negated test makes NaN fail too.
        if (! (positions[i] >= 0.0 && positions[i] <= 1.0))
            return "positions must lie in 0..1";
        if (i > 0 && positions[i] < positions[i - 1])
            return "positions must ascend";
    }
    for (auto type : types)
        if (type < 0 || type > 6)
            return "types must lie in 0..6";
    return {};
}
} // namespace Solvane::Beluga
