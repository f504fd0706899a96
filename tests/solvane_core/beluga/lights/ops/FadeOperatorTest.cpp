/*
 * Plays key presses into a Fade device on a simulated clock and checks the colours it sends over
 * time. A press starts a pass through colour stops at 60 frames a second; depending on the play
 * mode it runs once to dark or repeats until the release. Since records appear only on frames,
 * tests ask for the last record at or before a moment, or allow 1 ms of difference. Keys play from
 * a shared fixture, so tests with several cases count from the current clock time.
 */
#include "LightOpsFixture.h"

#include "beluga/lights/Fade.h"

namespace Solvane::Beluga::Testing
{
namespace
{
using FadeOperator = LightOpsFixture;

const Color white (63, 63, 63), red (63, 0, 0), green (0, 63, 0), blue (0, 0, 63), black;

// Takes the last match in list order, which is the latest one because records arrive in time
// order. Returns null if nothing came that early. The pointer leads into seen and must not be kept
// once more records arrive.
const Seen* lastAtOrBefore (const std::vector<Seen>& seen, double t)
{
    const Seen* found = nullptr;
    for (const auto& s : seen)
        if (s.time <= t + 1e-6)
            found = &s;
    return found;
}

TEST_F (FadeOperator, DefaultPassRunsWhiteToDarkAndSwallowsTheRelease)
{
    add (std::make_unique<Fade>());
    press (44);
    at (100);
    release (44);
    at (2000);

    ASSERT_GE (seen.size(), 31u);
    EXPECT_EQ (seen.front(), (Seen { 0, 44, 63, 63, 63 }));
    // Halfway through, 63 * 0.5 = 31.5 is cut to 31. One frame before the end, 63 / 30 = 2.1
    // leaves 2.
    EXPECT_EQ (*lastAtOrBefore (seen, 250.001), (Seen { 250, 44, 31, 31, 31 }));
    EXPECT_TRUE (metWithin1Ms (seen[seen.size() - 2], { 1000.0 * 29 / 60, 44, 2, 2, 2 }));
    EXPECT_TRUE (metWithin1Ms (seen.back(), { 500, 44, 0, 0, 0 }));
    for (const auto& s : seen)
        EXPECT_EQ (s.position, 44);
}

TEST_F (FadeOperator, LoopCyclesWhileHeldAndGoesDarkAtTheRelease)
{
    auto& fade = add (std::make_unique<Fade>());
    fade.playMode = FadePlaybackType::Loop;
    press (44);
    at (1250);
    release (44);
    at (3000);

    // Entries 0..N-2 repeat every 500 ms: white again at 500 and 1000, never the dark entry.
    std::vector<double> whites;
    for (const auto& s : seen)
        if (s.r == 63)
            whites.push_back (s.time);
    // Red is 63 on the first entry of a pass alone, as the next frame is already at 60. Counting
    // these counts the passes begun.
    ASSERT_EQ (whites.size(), 3u);
    EXPECT_NEAR (whites[1], 500, 1.0);
    EXPECT_NEAR (whites[2], 1000, 1.0);
    // The dark comes at the moment of the release, not at the next frame, and the record before it
    // must still be lit.
    EXPECT_EQ (seen.back(), (Seen { 1250, 44, 0, 0, 0 }));
    EXPECT_NE (seen[seen.size() - 2].r, 0);
}

TEST_F (FadeOperator, ASecondPressRestartsThePass)
{
    add (std::make_unique<Fade>());
    press (44);
    at (310);
    press (44, red);
    at (2000);
    // The latest frame is the 18th, at 300 ms, where 63 * 0.4 = 25.2 is cut to 25.
    EXPECT_EQ (lastAtOrBefore (seen, 309.0)->r, 25);
    // From 310 on only the second pass speaks: it starts white again and ends dark at 810.
    int afterRestart = 0;
    for (const auto& s : seen)
        if (s.time >= 310)
            ++afterRestart;
    // Exactly one full pass: 30 frames and the final dark. If the first pass were still running,
    // its last 12 records would be counted too. The red key does not tint the restart, which
    // begins white.
    EXPECT_EQ (afterRestart, 31);
    EXPECT_EQ (*lastAtOrBefore (seen, 310.0), (Seen { 310, 44, 63, 63, 63 }));
    EXPECT_TRUE (metWithin1Ms (seen.back(), { 810, 44, 0, 0, 0 }));
}

TEST_F (FadeOperator, StopsTypesAndShortPasses)
{
    const struct
    {
        const char* name;
        std::vector<Color> colors;
        std::vector<double> positions;
        std::vector<FadeType> types;
        // The times lie shortly after the frame they read: 260 sees the one at 250 and 760 the one
        // at 750. The hold case at 499 still sees the frame at 483, just before the jump to green.
        double t;
        Color expected;
    } cases[] = {
        { "linear first half", { red, green, blue }, { 0, 0.5, 1 }, { 0, 3 }, 260, Color (31, 31, 0) },
        { "eased-in second half", { red, green, blue }, { 0, 0.5, 1 }, { 0, 3 }, 760, Color (0, 47, 15) },
        { "hold type jumps", { red, green, blue }, { 0, 0.5, 1 }, { 5, 6 }, 499, red },
        { "hold type jumps on", { red, green, blue }, { 0, 0.5, 1 }, { 5, 6 }, 520, green },
    };
    for (const auto& c : cases)
    {
        stop();
        chain.devices.clear();
        add (std::make_unique<Fade> (Time { 5, false, 1000 }, 1.0, FadePlaybackType::Mono, c.colors, c.positions, c.types));
        seen.clear();
        const double start = scheduler.now();
        press (44);
        at (start + c.t);
        const auto* last = lastAtOrBefore (seen, start + c.t);
        ASSERT_NE (last, nullptr) << c.name;
        EXPECT_EQ (Color (last->r, last->g, last->b), c.expected) << c.name;
        at (start + 2000);
    }
}

TEST_F (FadeOperator, APassShorterThanAFrame)
{
    auto& fade = add (std::make_unique<Fade> (Time { 5, false, 10 }, 1.0, FadePlaybackType::Mono, std::vector<Color> { white, black },
                                               std::vector<double> { 0, 1 }, std::vector<FadeType> { 0 }));
    press (44);
    at (100);
    EXPECT_EQ (seen, (std::vector<Seen> { { 0, 44, 63, 63, 63 }, { 10, 44, 0, 0, 0 } }));

    seen.clear();
    // The mode is switched on the same device once the single pass is over, so the next press
    // loops. Without its dark end the table is just white, repeated every 10 ms.
    fade.playMode = FadePlaybackType::Loop;
    press (45);
    at (135);
    release (45);
    EXPECT_EQ (positionsSeen().size(), 5u); // white at 100, 110, 120, 130, then the release
    EXPECT_EQ (seen[3].time, 130.0);
    EXPECT_EQ (seen.back(), (Seen { 135, 45, 0, 0, 0 }));
}

TEST_F (FadeOperator, AZeroLengthLoopCannotHang)
{
    auto& fade = add (std::make_unique<Fade>());
    fade.playMode = FadePlaybackType::Loop;
    // With no length, each repeat would fall due at the same moment and the clock could never move
    // on. The loop therefore advances by at least 1 ms: six whites from 0 to 5, plus the release.
    fade.gate = 0.0;
    press (44);
    at (5);
    release (44);
    EXPECT_EQ (seen.size(), 7u); // white every millisecond, 0..5, then the release
}
} // namespace
} // namespace Solvane::Beluga::Testing
