/*
 * Checks the table of timed colours that a fade plays, and the validation of the stops it is built
 * from. Colours, positions from 0 to 1 and a curve type per segment go in; entries 1000 / 60 ms
 * apart come out, closed by a dark entry at the full duration unless the table already ends dark.
 * The generator has to cope with odd durations and stop lists of unequal length, whereas
 * checkStops turns such lists down.
 */
#include "beluga/lights/FadeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Solvane::Beluga::FadeTable;
using Rgb = FadeTable::Rgb;

namespace
{
const Rgb white { 63, 63, 63 }, black { 0, 0, 0 }, red { 63, 0, 0 }, green { 0, 63, 0 }, blue { 0, 0, 63 };

// Lets a case be written as one expression. Generation fills a fresh table, so nothing carries
// over between calls.
std::vector<FadeTable::Entry> make (std::vector<Rgb> colors, std::vector<double> positions, std::vector<int> types, double d)
{
    std::vector<FadeTable::Entry> table;
    FadeTable::generate (table, colors, positions, types, d);
    return table;
}

// Compares with < and so keeps the earlier of two equally near entries. The table must not be
// empty, as entry 0 is the starting guess.
const FadeTable::Entry& nearest (const std::vector<FadeTable::Entry>& table, double t)
{
    size_t best = 0;
    for (size_t i = 1; i < table.size(); ++i)
        if (std::abs (table[i].time - t) < std::abs (table[best].time - t))
            best = i;
    return table[best];
}

TEST (FadeTable, DefaultPassRunsFromWhiteToDarkInHalfASecond)
{
    const auto table = make ({ white, black }, { 0.0, 1.0 }, { 0 }, 500.0);
    ASSERT_GE (table.size(), 31u);
    EXPECT_EQ (table.front().color, white);
    EXPECT_EQ (table.front().time, 0.0);
    // Channels are cut, not rounded: half of 63 is 31.5 and becomes 31.
    EXPECT_EQ (nearest (table, 250.0).color, (Rgb { 31, 31, 31 }));
    EXPECT_NEAR (table[table.size() - 2].time, 483.33, 0.01);
    EXPECT_EQ (table[table.size() - 2].color, (Rgb { 2, 2, 2 }));
    EXPECT_EQ (table.back().color, black);
    EXPECT_DOUBLE_EQ (table.back().time, 500.0);
    // The last gap is left out because the closing entry sits at the duration itself, which need
    // not be a multiple of the frame step.
    for (size_t i = 1; i + 1 < table.size(); ++i)
        EXPECT_NEAR (table[i].time - table[i - 1].time, 1000.0 / 60.0, 1e-9);
}

TEST (FadeTable, DurationIsBoundedWhateverTheFileSays)
{
    const double bounded = FadeTable::kMaxDurationMs;
    const struct
    {
        const char* name;
        double d;
        // An upper limit on memory: 11520 frames at 60 a second cover 192 seconds, with two
        // entries to spare for the end. Infinity must be cut to the same bound before it is used
        // as a frame count.
        size_t maxEntries;
        double lastTime;
    } cases[] = {
        { "largest the editors set", bounded, 11522, bounded },
        { "free 2^31 ms", 2147483647.0 * 4.0, 11522, bounded },
        { "infinite", std::numeric_limits<double>::infinity(), 11522, bounded },
        { "not a number counts as 0", std::nan (""), 2, 0.0 },
        { "below one frame", 10.0, 2, 10.0 },
    };
    for (const auto& c : cases)
    {
        const auto table = make ({ white, black }, { 0.0, 1.0 }, { 0 }, c.d);
        EXPECT_LE (table.size(), c.maxEntries) << c.name;
        // Even a pass of length 0 has two entries, the first colour and the dark end, both at time
        // 0.
        EXPECT_GE (table.size(), 2u) << c.name;
        EXPECT_EQ (table.back().color, black) << c.name;
        EXPECT_NEAR (table.back().time, c.lastTime, 1e-6) << c.name;
        EXPECT_EQ (table.front().color, white) << c.name;
    }
    // The lower limit shows that the longest permitted pass is produced in full and not cut short.
    EXPECT_GE (make ({ white, black }, { 0.0, 1.0 }, { 0 }, bounded).size(), 11520u);
}

TEST (FadeTable, CurvesAndHoldTypes)
{
    // Red to green to blue; first half linear, second half eased in.
    const auto eased = make ({ red, green, blue }, { 0.0, 0.5, 1.0 }, { 0, 3 }, 1000.0);
    EXPECT_EQ (nearest (eased, 250.0).color, (Rgb { 31, 31, 0 }));
    // 750 ms is halfway through the second segment, and the curve turns 0.5 into 0.25. Green keeps
    // 63 * 0.75 = 47.25 and blue gets 15.75, cut to 47 and 15.
    EXPECT_EQ (nearest (eased, 750.0).color, (Rgb { 0, 47, 15 })); // g = 0.25
    // The last stop is blue, yet the pass ends dark: the closing entry does not depend on the
    // final colour.
    EXPECT_EQ (eased.back().color, black);

    // Hold types jump from stop to stop.
    const auto held = make ({ red, green, blue }, { 0.0, 0.5, 1.0 }, { 5, 6 }, 1000.0);
    EXPECT_EQ (nearest (held, 400.0).color, red);
    EXPECT_EQ (nearest (held, 600.0).color, green);
    EXPECT_EQ (held.back().color, black);
    EXPECT_DOUBLE_EQ (held.back().time, 1000.0);
    // The held green lasts up to the closing entry, so the drop to black is a jump with no blue in
    // between.
    EXPECT_EQ (held[held.size() - 2].color, green);

    // A last segment held on a black stop already ends dark: nothing is appended.
    const auto dark = make ({ red, black, green }, { 0.0, 0.2, 1.0 }, { 0, 5 }, 1000.0);
    EXPECT_EQ (dark.back().color, black);
    // This time the last gap is included. An extra dark entry placed at the duration could show up
    // as an uneven step.
    for (size_t i = 1; i < dark.size(); ++i)
        EXPECT_NEAR (dark[i].time - dark[i - 1].time, 1000.0 / 60.0, 1e-9);

    // The values fit 2u^2 for type 1 below one half (2 * 0.0625 = 0.125) and 1 - (1 - u)^2 for
    // type 4. Type 9 is not a known curve and returns its input, which makes it linear.
    EXPECT_DOUBLE_EQ (FadeTable::curve (1, 0.25), 0.125);
    EXPECT_DOUBLE_EQ (FadeTable::curve (2, 0.25), 0.375);
    EXPECT_DOUBLE_EQ (FadeTable::curve (4, 0.5), 0.75);
    EXPECT_DOUBLE_EQ (FadeTable::curve (9, 0.3), 0.3);
}

TEST (FadeTable, StopsThatDisagreeGiveASteadyFirstColour)
{
    // With one colour, or fewer positions than colours, there is no segment to fade over, so a
    // single entry with the first colour remains. No colours or a negative duration give an empty
    // table, which callers must be ready for; not-a-number, by contrast, counts as 0.
    EXPECT_EQ (make ({ red }, { 0.0 }, {}, 500.0).size(), 1u);
    EXPECT_EQ (make ({ red, green }, { 0.0 }, { 0 }, 500.0).front().color, red);
    EXPECT_EQ (make ({ red, green }, { 0.0 }, { 0 }, 500.0).size(), 1u);
    EXPECT_TRUE (make ({}, {}, {}, 500.0).empty());
    EXPECT_TRUE (make ({ red, green }, { 0.0, 1.0 }, { 0 }, -1.0).empty());
}

TEST (FadeTable, StopChecksForFiles)
{
    const struct
    {
        const char* name;
        size_t colors;
        std::vector<double> positions;
        std::vector<int> types;
        // checkStops answers with a message, and an empty one means accepted. It wants two stops
        // or more, one position per colour, one type fewer than colours, positions from 0 to 1
        // that never fall (equal ones pass), and types from 0 to 6. Not-a-number needs care, since
        // it fails both p < 0 and p > 1 and would slip through a plain range check.
        bool accepted;
    } cases[] = {
        { "two stops", 2, { 0.0, 1.0 }, { 0 }, true },
        { "three stops, equal positions", 3, { 0.0, 0.5, 0.5 }, { 0, 6 }, true },
        { "one stop", 1, { 0.0 }, {}, false },
        { "a position missing", 3, { 0.0, 1.0 }, { 0, 0 }, false },
        { "a type missing", 3, { 0.0, 0.5, 1.0 }, { 0 }, false },
        { "a type too many", 2, { 0.0, 1.0 }, { 0, 0 }, false },
        { "descending", 3, { 0.0, 0.7, 0.5 }, { 0, 0 }, false },
        { "above 1", 2, { 0.0, 1.5 }, { 0 }, false },
        { "below 0", 2, { -0.1, 1.0 }, { 0 }, false },
        { "not a number", 2, { 0.0, std::nan ("") }, { 0 }, false },
        { "type 7", 2, { 0.0, 1.0 }, { 7 }, false },
        { "type -1", 2, { 0.0, 1.0 }, { -1 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FadeTable::checkStops (c.colors, c.positions, c.types).isEmpty(), c.accepted) << c.name;
}
} // namespace
