/*
 * Checks the geometry and timing arithmetic behind copied lights directly, without a device or a
 * clock. One part turns a pad and a list of offsets into pad numbers, either point by point or
 * along lines and arcs; the other bends step times within a fixed total. Pads are row * 10 +
 * column, 100 is a special place above the top row, and -1 marks a path point off the grid. Much
 * of the input is extreme on purpose, since paths must stay finite and bounded for any angle or
 * distance.
 */
#include "beluga/lights/CopyPath.h"
#include "beluga/lights/LightEasing.h"

#include <gtest/gtest.h>

#include <cmath>

using Solvane::Beluga::CopyPath;
using Solvane::Beluga::LightEasing;
using Solvane::Beluga::LightGeometry;

namespace
{
// buildValidPositions accepts this local type, so it depends on the member names and not on one
// offset class. With abs set, ax and ay give the target place and x and y are not used.
struct Shift
{
    int x = 0, y = 0;
    bool abs = false;
    int ax = 5, ay = 5;
};

constexpr int full = LightGeometry::kFullGrid;
constexpr int square = LightGeometry::kSquareGrid;
constexpr int staticMode = 0, interpolate = 2;

TEST (CopyPath, ValidPositionsFollowTheOffsets)
{
    const struct
    {
        const char* name;
        int position;
        std::vector<Shift> offsets;
        std::vector<int> angles;
        int mode, grid;
        bool wrap;
        // Point by point, places off the grid are left out; along a line they stay as -1, so that
        // they still take up a step: from 11 three to the left gives 10, -1, -1. With wrap, column
        // 8 + 3 = 11 comes back as column 1, hence 31.
        std::vector<int> expected;
    } cases[] = {
        { "no offsets", 32, {}, {}, staticMode, full, false, { 32 } },
        { "two steps right", 32, { { 1, 0 }, { 1, 0 } }, {}, staticMode, full, false, { 32, 33, 34 } },
        { "off the grid, then on from the unchecked place", 38, { { 3, 0 }, { 1, 0 } }, {}, staticMode, full, false, { 38, 42 } },
        { "wrapping around the right edge", 38, { { 3, 0 } }, {}, staticMode, full, true, { 38, 31 } },
        { "square border source adds nothing", 10, { { 1, 0 } }, {}, staticMode, square, false, { 10 } },
        { "straight line to an absolute place", 32, { { 0, 0, true, 6, 5 } }, { 0 }, interpolate, full, false, { 32, 43, 44, 55, 56 } },
        { "a missing angle counts as straight", 32, { { 0, 0, true, 6, 5 } }, {}, interpolate, full, false, { 32, 43, 44, 55, 56 } },
        { "a line leaving the grid costs steps", 11, { { -3, 0 } }, {}, interpolate, full, false, { 11, 10, -1, -1 } },
        { "up over the top row reaches 100", 24, { { 0, -3 } }, {}, interpolate, full, false, { 24, 14, 4, 100 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CopyPath::buildValidPositions (c.position, c.offsets, c.angles, c.mode, c.grid, c.wrap), c.expected) << c.name;
}

TEST (CopyPath, PointsTooFarFromAPadAreSkipped)
{
    std::vector<int> out;
    // Each axis adds its distance to the nearest pad raised to 2.16. Here that is 2 x 0.138 =
    // 0.276, over the limit; half a pad off on one axis gives 0.224 and passes, with the half
    // rounding up to row 4.
    CopyPath::appendPoint (out, { 3.4, 3.4 }, full, false); // 2 x 0.4^2.16 > 0.25
    EXPECT_TRUE (out.empty());
    CopyPath::appendPoint (out, { 3.0, 3.5 }, full, false); // 0.5^2.16 is within
    EXPECT_EQ (out, std::vector<int> { 43 });
    CopyPath::appendPoint (out, { 3.1, 3.9 }, full, false); // the same pad again is not repeated
    EXPECT_EQ (out, std::vector<int> { 43 });
    // Non-finite coordinates have to be dropped before rounding, because converting them to int is
    // undefined behaviour.
    CopyPath::appendPoint (out, { std::nan (""), 2.0 }, full, false);
    CopyPath::appendPoint (out, { INFINITY, 2.0 }, full, false);
    EXPECT_EQ (out, std::vector<int> { 43 });
}

TEST (CopyPath, ArcsBendBetweenThePointsAndEndThere)
{
    // Bent to the left of the way from (3, 2) to (7, 2): up through row 0 for a quarter turn.
    std::vector<int> quarter { 23 };
    // The function appends to the list it is given. The starting pad 23 is already there and is
    // not repeated.
    CopyPath::interpolatePath (quarter, 3.0, 2.0, 7.0, 2.0, 90, full, false);
    EXPECT_EQ (quarter, (std::vector<int> { 23, 13, 4, 5, 6, 17, 27 }));

    for (int angle : { 30, 150, -30, -90, -150 })
    {
        std::vector<int> out { 23 };
        CopyPath::interpolatePath (out, 3.0, 2.0, 7.0, 2.0, angle, full, false);
        ASSERT_GT (out.size(), 1u) << angle;
        // These angles are held to valid values only: -1 for a point off the grid, otherwise 0 to
        // 100.
        for (auto p : out)
            EXPECT_TRUE (p == -1 || (p >= 0 && p <= 100)) << angle;
    }
}

TEST (CopyPath, HalfTurnArcsAndFarPointsStayBounded)
{
    // A half-turn divides by tan 0: centre and radius are not finite. Before the guard this
    // converted a non-finite count to int.
    for (int angle : { 180, -180, 360, 540 })
    {
        std::vector<int> out;
        CopyPath::interpolatePath (out, 3.0, 2.0, 7.0, 5.0, angle, full, false);
        EXPECT_LE (out.size(), (size_t) CopyPath::kMaxSegmentPoints) << angle;
    }

    // At about one point per column this line would need ten million entries. Both calls append to
    // the same list, and even together they must stay within the cap for one segment.
    std::vector<int> far;
    CopyPath::interpolatePath (far, 0.0, 0.0, 1.0e7, 3.0, 0, full, false);
    CopyPath::interpolatePath (far, 0.0, 0.0, 1.0e7, 3.0, 120, full, false);
    EXPECT_LE (far.size(), (size_t) CopyPath::kMaxSegmentPoints);
}

TEST (LightEasing, PinchBendsStepTimesAndKeepsTheTotal)
{
    EXPECT_DOUBLE_EQ (LightEasing::exponent (0.0), 1.0);
    EXPECT_DOUBLE_EQ (LightEasing::exponent (1.0), 7.0 / 3.0);
    EXPECT_DOUBLE_EQ (LightEasing::exponent (-1.0), 0.55);

    // Animate with free time 100 ms and four positions: the total is 300 ms.
    const struct
    {
        // The expected times fit 1 - (1 - u^p)^(1/p) with p = 7/3. For t = 100, u is 1/3 and the
        // result 0.0338, times 300 ms gives 10.1; for t = 200 it is 0.19, giving 57.
        double pinch, t, expected, tolerance;
    } cases[] = { { 0.0, 100.0, 100.0, 1e-9 }, { 0.0, 200.0, 200.0, 1e-9 }, { 1.0, 100.0, 10.1, 0.2 },
                  { 1.0, 200.0, 57.0, 0.3 },   { 1.0, 300.0, 300.0, 1e-9 }, { 1.0, 0.0, 0.0, 1e-9 } };
    for (const auto& c : cases)
        EXPECT_NEAR (LightEasing::warp (c.t, 300.0, c.pinch, false), c.expected, c.tolerance) << c.pinch << " " << c.t;

    // A total of 0 returns the time unchanged, which avoids dividing by it, and times past the
    // total are held at the total.
    EXPECT_DOUBLE_EQ (LightEasing::warp (42.0, 0.0, 1.0, false), 42.0);
    EXPECT_DOUBLE_EQ (LightEasing::warp (400.0, 300.0, 1.0, false), 300.0);

    // The two-sided curve is symmetric about its middle: e(u) and e(1 - u) add up to 1, so one
    // half of the run mirrors the other.
    for (double u : { 0.1, 0.3, 0.45 })
        EXPECT_NEAR (LightEasing::ease (u, 1.5, true) + LightEasing::ease (1.0 - u, 1.5, true), 1.0, 1e-12) << u;
    EXPECT_NEAR (LightEasing::ease (0.5, 1.5, true), 0.5, 1e-12);
}
} // namespace
