/*
 * Plays Pattern animations on the fixture's stepped clock and compares the lights that leave the
 * chain, with their times, against expected timelines. A press enters the chain, Pattern lights
 * its first frame at once, and the scheduler brings the later steps as the clock is moved on. The
 * timelines list changes between frames, not whole frames. A frame lasts 500 ms here unless gate
 * or pinch alters it, and each test starts with a fresh fixture at time 0.
 */
#include "LightOpsFixture.h"

#include "beluga/lights/Pattern.h"

#include <cmath>

namespace Solvane::Beluga::Testing
{
namespace
{
using PatternOperator = LightOpsFixture;

const Color red (63, 0, 0);

// Cells are grid positions and index the screen directly; the ones not named keep what a new Frame
// holds.
Frame frameWith (std::initializer_list<int> cells, Color color = red)
{
    Frame frame;
    for (auto k : cells)
        frame.screen[(size_t) k] = color;
    return frame;
}

Seen lit (double t, int p)
{
    return { t, p, 63, 0, 0 };
}

Seen dark (double t, int p)
{
    return { t, p, 0, 0, 0 };
}

TEST_F (PatternOperator, CellsLandRelativeToTheRootKey)
{
    // The cell moves by the distance from root to pressed key: 59 is four columns right of root
    // 55, so pressing 15 lights 19. Pressing 18 reaches column 12, which is left out or wraps to
    // column 2 of the same row. Cell 5 is two rows from root 25, so pressing 15 gives row -1,
    // where column 5 becomes 100, or 95 with wrap.
    const struct
    {
        const char* name;
        int rootKey, cell, pressed;
        bool wrap;
        std::vector<int> expected;
    } cases[] = {
        { "drawn where painted", -1, 55, 23, false, { 55 } },
        { "root on the pressed key", 55, 55, 23, false, { 23 } },
        { "root on the pressed key again", 55, 55, 12, false, { 12 } },
        { "cell right of the root", 55, 59, 15, false, { 19 } },
        { "past the right edge is left out", 55, 59, 18, false, {} },
        { "past the right edge wraps", 55, 59, 18, true, { 12 } },
        { "above the middle columns", 25, 5, 15, false, { 100 } },
        { "above the middle columns wraps", 25, 5, 15, true, { 95 } },
    };
    for (const auto& c : cases)
    {
        // The stop goes out while the previous case's Pattern is still in the chain, so its
        // animation ends before the device is destroyed.
        stop();
        chain.devices.clear();
        std::vector<Frame> frames { frameWith ({ c.cell }) };
        add (std::make_unique<Pattern> (1, 1.0, 0.0, false, frames, PlaybackType::Mono, false, c.rootKey, c.wrap));
        seen.clear();
        press (c.pressed);
        EXPECT_EQ (positionsSeen(), c.expected) << c.name;
    }
}

TEST_F (PatternOperator, MonoPlaysTheFramesRepeatsTimesAndEndsDark)
{
    add (std::make_unique<Pattern> (2, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 11 }), frameWith ({ 12 }) }, PlaybackType::Mono,
                                    false, -1, false));
    press (44);
    at (100);
    release (44); // changes nothing
    at (5000);
    // Two repeats of two 500 ms frames end at 2000. Changes within a step come in position order,
    // so at 1000 the new 11 is lit before the old 12 goes dark.
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 11), dark (500, 11), lit (500, 12), lit (1000, 11), dark (1000, 12), dark (1500, 11),
                                          lit (1500, 12), dark (2000, 12) }));
}

TEST_F (PatternOperator, MonoSecondPressDarkensTheRunningFrameFirst)
{
    add (std::make_unique<Pattern> (1, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 55 }) }, PlaybackType::Mono, false, 55, false));
    press (23);
    at (200);
    const int before = listsOut;
    press (24);
    // Dark and lit must travel in one list; two lists would record the same entries and slip past
    // the timeline below.
    EXPECT_EQ (listsOut, before + 1);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 23), dark (200, 23), lit (200, 24) }));
    at (1000);
    EXPECT_EQ (seen.back(), dark (700, 24));
}

TEST_F (PatternOperator, PolyRunsOneAnimationPerKey)
{
    add (std::make_unique<Pattern> (1, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 55 }) }, PlaybackType::Poly, false, 55, false));
    press (23);
    at (100);
    press (24);
    release (23);
    at (2000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 23), lit (100, 24), dark (500, 23), dark (600, 24) }));
}

TEST_F (PatternOperator, LoopRepeatsWhileHeldAndTheReleaseDarkensTheShownFrame)
{
    add (std::make_unique<Pattern> (1, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 11 }), frameWith ({ 12 }) }, PlaybackType::Loop,
                                    false, -1, false));
    press (44);
    at (1200);
    // At 1200 the second pass is showing 11, lit since 1000, so that is the cell to darken, and
    // the step due at 1500 must not come.
    release (44);
    at (5000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 11), dark (500, 11), lit (500, 12), lit (1000, 11), dark (1000, 12), dark (1200, 11) }));
}

TEST_F (PatternOperator, InfiniteLeavesTheLastFrameLit)
{
    add (std::make_unique<Pattern> (1, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 11 }), frameWith ({ 12 }) }, PlaybackType::Mono,
                                    true, -1, false));
    press (44);
    at (5000);
    EXPECT_EQ (seen, (std::vector<Seen> { lit (0, 11), dark (500, 11), lit (500, 12) }));
    EXPECT_EQ (static_cast<Pattern&> (*chain.devices[0]).current, nullptr);
}

TEST_F (PatternOperator, PinchBendsTheStepTimes)
{
    add (std::make_unique<Pattern> (1, 1.0, 1.0, false, std::vector<Frame> { frameWith ({ 11 }), frameWith ({ 12 }) }, PlaybackType::Mono,
                                    false, -1, false));
    press (44);
    at (5000);
    const double e = 7.0 / 3.0;
    // The midpoint 0.5 of the two equal frames is bent to about 0.09, so the first step is due
    // near 90 ms instead of 500, while the end stays at 1000.
    const double first = 1000.0 * (1.0 - std::pow (1.0 - std::pow (0.5, e), 1.0 / e));
    ASSERT_EQ (seen.size(), 4u);
    EXPECT_LT (first, 500.0);
    // The clock fires on whole milliseconds; the step is due at the bent time.
    EXPECT_NEAR (seen[1].time, first, 1.0);
    EXPECT_GE (seen[1].time, first);
    EXPECT_NEAR (seen[3].time, 1000.0, 1.0);
}

TEST_F (PatternOperator, FramesOfNoLengthCannotHangALoop)
{
    auto& pattern = add (std::make_unique<Pattern> (1, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 11 }), frameWith ({ 12 }) },
                                                    PlaybackType::Loop, false, -1, false));
    // With a gate of zero each step is taken as one millisecond. A step of zero would be due again
    // at the same clock time for as long as the key is held.
    pattern.gate = 0.0;
    press (44);
    at (10);
    release (44);
    EXPECT_EQ (seen.size(), 22u); // lit at 0, then two changes every millisecond, then the release
}

TEST_F (PatternOperator, StopEndsEveryAnimation)
{
    auto& pattern = add (std::make_unique<Pattern> (1, 1.0, 0.0, false, std::vector<Frame> { frameWith ({ 55 }) }, PlaybackType::Poly,
                                                    false, 55, false));
    press (23);
    press (24);
    EXPECT_EQ (pattern.playing.size(), 2u);
    stop();
    EXPECT_TRUE (pattern.playing.empty());
    at (2000);
    // The stop sends no darks of its own: the two entries are the two presses, and the steps due
    // at 500 add nothing.
    EXPECT_EQ (seen.size(), 2u);
}
} // namespace
} // namespace Solvane::Beluga::Testing
