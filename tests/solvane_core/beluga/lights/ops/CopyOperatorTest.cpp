/*
 * Plays key presses into a Copy device on a simulated clock and compares the lights that come out,
 * with their times, against exact lists. A press is spread over the pads the offsets lead to, at
 * once, step by step or at random, and the release has to find the same pads again. Most tests
 * therefore press, move the clock with at, release, and then read seen. Some also look into
 * litCounts, randomPicks and heldKeys, the state that ties a release to its press. Pads are
 * numbered row * 10 + column, so 32 is row 3, column 2.
 */
#include "LightOpsFixture.h"

#include "beluga/lights/Copy.h"

#include <algorithm>
#include <map>

namespace Solvane::Beluga::Testing
{
namespace
{
using CopyOperator = LightOpsFixture;

const Color white (63, 63, 63);

// The record expected when pad p turns on at t ms. A press without a colour arrives as full white,
// 63 in each channel.
Seen lit (double t, int p)
{
    return { t, p, 63, 63, 63 };
}

// A release shows up as the same pad with all channels at 0.
Seen dark (double t, int p)
{
    return { t, p, 0, 0, 0 };
}

// The false inside Time selects free milliseconds, so steps lie freeMs apart whatever the tempo.
// Flags such as reverse start as false here; tests set them on the added device before the first
// press.
std::unique_ptr<Copy> copyOf (CopyType mode, std::vector<Offset> offsets, int freeMs = 100, double pinch = 0.0)
{
    return std::make_unique<Copy> (Time { 5, false, freeMs }, 1.0, pinch, false, false, false, mode, GridType::Full, false, std::move (offsets),
                                   std::vector<int> {});
}

TEST_F (CopyOperator, StaticLightsEveryTargetAtOnceAndReleasesThem)
{
    const struct
    {
        const char* name;
        int pressed;
        std::vector<Offset> offsets;
        // The pads in order, the pressed one first. In the third row 38 + 3 = 41 has run off the
        // right edge and stays unlit, but the next offset still counts on from 41 and reaches 42.
        std::vector<int> expected;
    } cases[] = {
        { "no offsets", 32, {}, { 32 } },
        { "two steps right", 32, { { 1, 0 }, { 1, 0 } }, { 32, 33, 34 } },
        { "on from an unchecked place", 38, { { 3, 0 }, { 1, 0 } }, { 38, 42 } },
        { "100 passes unchanged", 100, { { 1, 0 } }, { 100 } },
    };
    for (const auto& c : cases)
    {
        // The rows share one fixture. The stop comes while the previous device is still in the
        // chain, and seen is emptied afterwards so that nothing from the changeover is counted.
        stop();
        chain.devices.clear();
        add (copyOf (CopyType::Static, c.offsets));
        seen.clear();
        press (c.pressed);
        EXPECT_EQ (positionsSeen(), c.expected) << c.name;
        seen.clear();
        release (c.pressed);
        // The release has to reach the same pads in the same order as the press, so one expected
        // list serves both.
        EXPECT_EQ (positionsSeen(), c.expected) << c.name;
        for (const auto& s : seen)
            EXPECT_EQ (s.r, 0) << c.name;
    }
}

TEST_F (CopyOperator, InterpolateFollowsTheLineBetweenOffsetPoints)
{
    // The offset is absolute, column 6 and row 5, so its 0, 0 shift plays no part. From column 2,
    // row 3 the line climbs half a row per column: 43, 44, 55, 56, one pad each 100 ms.
    add (copyOf (CopyType::Interpolate, { { 0, 0, true, 6, 5 } }));
    press (32);
    at (1000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 32), lit (100, 43), lit (200, 44), lit (300, 55), lit (400, 56) }));
}

TEST_F (CopyOperator, AnimateStepsAlongTheOffsetsEvenlyOrPinched)
{
    add (copyOf (CopyType::Animate, { { 1, 0 }, { 1, 0 }, { 1, 0 } }));
    press (32);
    at (1000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 32), lit (100, 33), lit (200, 34), lit (300, 35) }));

    stop();
    chain.devices.clear();
    add (copyOf (CopyType::Animate, { { 1, 0 }, { 1, 0 }, { 1, 0 } }, 100, 1.0));
    seen.clear();
    // A round starting time keeps the expected values readable: each is the recorded time minus
    // 2000.
    at (2000);
    press (32);
    at (3000);
    ASSERT_EQ (seen.size(), 4u);
    // e(1/3) and e(2/3) of the 300 ms total, on the whole milliseconds the clock fires at.
    EXPECT_NEAR (seen[1].time - 2000, 10.1, 1.0);
    EXPECT_NEAR (seen[2].time - 2000, 57.0, 1.0);
    EXPECT_NEAR (seen[3].time - 2000, 300.0, 1.0);
}

TEST_F (CopyOperator, ReleasesAnimateTheWayThePressLit)
{
    add (copyOf (CopyType::Animate, { { 1, 0 }, { 1, 0 } }));
    press (32);
    // The release falls between two steps and starts its own run from there. Dark follows light by
    // 50 ms on each pad, so both runs must be in progress at once.
    at (50);
    release (32);
    at (1000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 32), dark (50, 32), lit (100, 33), dark (150, 33), lit (200, 34), dark (250, 34) }));
}

TEST_F (CopyOperator, ReverseLightsEveryEntryOnceFarEndFirst)
{
    auto& copy = add (copyOf (CopyType::Animate, { { 1, 0 }, { 1, 0 }, { 1, 0 } }));
    copy.reverse = true;
    press (32);
    at (1000);
    // The order of the pads turns round but the timing does not: the far end lights at once and
    // the pressed pad itself comes last, at 300 ms.
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 35), lit (100, 34), lit (200, 33), lit (300, 32) }));
}

TEST_F (CopyOperator, SharedPadsGoDarkWithTheLastKey)
{
    add (copyOf (CopyType::Static, { { 1, 0 } }));
    press (32); // 32, 33
    press (33); // 33, 34
    seen.clear();
    // Pad 33 is lit by both keys, so its count only drops from 2 to 1 here and no dark is sent for
    // it. Releasing 33 brings it to 0.
    release (32);
    EXPECT_EQ (positionsSeen(), (std::vector<int> { 32 }));
    seen.clear();
    release (33);
    EXPECT_EQ (positionsSeen(), (std::vector<int> { 33, 34 }));
}

TEST_F (CopyOperator, ASecondPressOfAHeldKeyResendsWithoutCounting)
{
    auto& copy = add (copyOf (CopyType::Static, { { 1, 0 } }));
    press (32);
    press (32);
    EXPECT_EQ (positionsSeen(), (std::vector<int> { 32, 33, 32, 33 }));
    seen.clear();
    // Had the second press counted, one release would leave both pads at 1 and lit for good.
    // Entries may stay in the map afterwards as long as their count is 0.
    release (32);
    EXPECT_EQ (positionsSeen(), (std::vector<int> { 32, 33 }));
    for (const auto& [key, count] : copy.litCounts)
        EXPECT_EQ (count, 0);
}

TEST_F (CopyOperator, RandSingleReleaseMeetsItsPress)
{
    auto& copy = add (copyOf (CopyType::RandSingle, { { 1, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 } }));
    copy.random.setSeed (7);
    for (int round = 0; round < 20; ++round)
    {
        seen.clear();
        // The three keys sit in different rows, so their possible targets (12 to 16, 52 to 56, 72
        // to 76) cannot overlap and no shared count can hold back a dark. The releases come in
        // another order: seen[3] belongs to 52, seen[4] to 12 and seen[5] to 72.
        press (12);
        press (52);
        press (72);
        release (52);
        release (12);
        release (72);
        ASSERT_EQ (seen.size(), 6u);
        EXPECT_EQ (seen[4].position, seen[0].position);
        EXPECT_EQ (seen[3].position, seen[1].position);
        EXPECT_EQ (seen[5].position, seen[2].position);
    }
    EXPECT_TRUE (copy.randomPicks.empty());
}

TEST_F (CopyOperator, RandLoopAlternatesWhileHeldAndTheReleaseEndsIt)
{
    add (copyOf (CopyType::RandLoop, { { 1, 0 } }));
    press (32);
    // No seed is set, so the first pad is read from the output. A move always goes to a different
    // target, and with two targets the rest of the sequence is then fixed.
    const int first = seen.front().position;
    const int second = first == 32 ? 33 : 32;
    at (350);
    release (32);
    at (2000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, first), dark (100, first), lit (100, second), dark (200, second), lit (200, first),
                                          dark (300, first), lit (300, second), dark (350, second) }));
}

TEST_F (CopyOperator, RandLoopWithOneTargetNeverMoves)
{
    // Column 2 + 20 is off the grid, which leaves the pressed pad as the sole target. With nowhere
    // to move to, the loop must not send it dark and lit again.
    add (copyOf (CopyType::RandLoop, { { 20, 0 } }));
    press (32);
    at (1000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 32) }));
}

TEST_F (CopyOperator, ASecondPressInRandomModesReleasesTheEarlierTargetAndEndsItsLoop)
{
    for (auto mode : { CopyType::RandSingle, CopyType::RandLoop })
    {
        stop();
        chain.devices.clear();
        auto& copy = add (copyOf (mode, { { 1, 0 }, { 1, 0 }, { 1, 0 } }));
        copy.random.setSeed (3);
        seen.clear();
        const double start = scheduler.now();
        press (32);
        press (32);
        // Three records: the first target lit, the same target dark, the new target lit, all at
        // the start time.
        ASSERT_EQ (seen.size(), 3u);
        EXPECT_EQ (seen[1], dark (start, seen[0].position));
        EXPECT_EQ (seen[2].r, 63);

        at (start + 1000);
        // Every light that is on is one target: no earlier target left lit, one loop only.
        std::map<int, int> litNow;
        // Later records overwrite earlier ones, so the map ends with the present state of each
        // pad.
        for (const auto& s : seen)
            litNow[s.position] = s.r;
        const auto lit = std::count_if (litNow.begin(), litNow.end(), [] (const auto& e) { return e.second != 0; });
        EXPECT_EQ (lit, 1) << (int) mode;
        // Ten moves fit into 1000 ms, each a dark and a light, on top of the three records from
        // the presses. A loop surviving from the first press would add more.
        if (mode == CopyType::RandLoop)
            EXPECT_EQ (seen.size(), 3u + 2u * 10u);
        release (32);
        at (start + 2000);
    }
}

TEST_F (CopyOperator, RandLoopReleaseAfterTheOffsetsShrankReleasesNothing)
{
    auto& copy = add (copyOf (CopyType::RandLoop, { { 1, 0 }, { 1, 0 }, { 1, 0 } }));
    // Eight seeds vary the stored pick among four entries. After the offsets are cleared only
    // index 0, the pressed pad, still exists, so a dark may come for 32 or not at all.
    for (int seed = 0; seed < 8; ++seed)
    {
        copy.offsets = { { 1, 0 }, { 1, 0 }, { 1, 0 } };
        copy.random.setSeed (seed);
        press (32);
        copy.offsets.clear();
        seen.clear();
        release (32); // the stored index may lie past the one-entry list now
        for (const auto& s : seen)
            EXPECT_EQ (s.position, 32);
        EXPECT_TRUE (copy.randomPicks.empty());
    }
}

TEST_F (CopyOperator, AStopEndsAnimationsAndEmptiesTheMaps)
{
    auto& copy = add (copyOf (CopyType::RandLoop, { { 1, 0 } }));
    press (32);
    EXPECT_FALSE (copy.litCounts.empty());
    EXPECT_FALSE (copy.randomPicks.empty());
    EXPECT_FALSE (copy.heldKeys.empty());
    stop();
    EXPECT_TRUE (copy.litCounts.empty());
    EXPECT_TRUE (copy.randomPicks.empty());
    EXPECT_TRUE (copy.heldKeys.empty());
    // Clearing after the stop leaves aside what the stop itself sent; whatever arrives later would
    // come from a loop still running.
    seen.clear();
    at (2000);
    EXPECT_TRUE (seen.empty());
}
} // namespace
} // namespace Solvane::Beluga::Testing
