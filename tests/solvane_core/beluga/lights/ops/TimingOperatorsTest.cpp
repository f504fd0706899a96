/*
 * Runs Delay, Hold and Loop one at a time on the fixture's stepped clock and compares what leaves
 * the chain with expected timelines. An operator's period comes from a Time, either a step or a
 * free length in milliseconds, multiplied by a gate; Time() with gate 1.0 comes to 500 ms here. A
 * release is a signal like a press, only with the default colour. Timed tables swap the device in
 * one chain and let the clock run on, so their times count from a start value.
 */
#include "LightOpsFixture.h"

#include "beluga/lights/Delay.h"
#include "beluga/lights/Hold.h"
#include "beluga/lights/Loop.h"

namespace Solvane::Beluga::Testing
{
namespace
{
using TimingOperators = LightOpsFixture;

const Color white (63, 63, 63), red (63, 0, 0), off;

Seen on (double t, int p, Color c = white)
{
    return { t, p, c.r, c.g, c.b };
}

Seen dark (double t, int p)
{
    return { t, p, 0, 0, 0 };
}

TEST_F (TimingOperators, DelayHandsListsOnOnePeriodLaterAndAStopCancelsThem)
{
    add (std::make_unique<Delay>());
    at (1000);
    press (33);
    at (1499);
    EXPECT_TRUE (seen.empty());
    at (1500);
    EXPECT_EQ (seen, (std::vector<Seen> { on (1500, 33) }));

    seen.clear();
    at (2000);
    press (34);
    at (2200);
    stop();
    at (4000);
    EXPECT_TRUE (seen.empty());
}

TEST_F (TimingOperators, GateScalesEveryPeriod)
{
    // In these cases the last light comes one period after the press: the delayed press itself,
    // the loop's second press, or the hold's dark. Step 7 is four times the default 500 ms, hence
    // 2000.
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<Device>()> make;
        double expected;
    } cases[] = {
        { "delay", [] { return std::make_unique<Delay> (Time(), 0.5); }, 250.0 },
        { "loop", [] { return std::make_unique<Loop> (Time(), 0.5, 2, false); }, 250.0 },
        { "hold", [] { return std::make_unique<Hold> (Time(), 0.5, HoldType::Trigger, false); }, 250.0 },
        { "delay, free 40 ms", [] { return std::make_unique<Delay> (Time { 5, false, 40 }, 0.5); }, 20.0 },
        { "delay, step 7", [] { return std::make_unique<Delay> (Time { 7, true, 1000 }, 1.0); }, 2000.0 },
    };
    for (const auto& c : cases)
    {
        stop();
        chain.devices.clear();
        chain.insert (0, c.make());
        seen.clear();
        const double start = scheduler.now();
        press (44);
        at (start + 10000);
        ASSERT_FALSE (seen.empty()) << c.name;
        EXPECT_NEAR (seen.back().time - start, c.expected, 1e-6) << c.name;
    }
}

TEST_F (TimingOperators, LoopRepeatsAFixedNumberOfTimes)
{
    // The count includes the original: 3 means the press at 0 and copies at 500 and 1000, with a
    // release 100 ms after each. With 1 nothing is added.
    auto& loop = add (std::make_unique<Loop> (Time(), 1.0, 3, false));
    press (55);
    at (100);
    release (55);
    at (5000);
    EXPECT_EQ (seen, (std::vector<Seen> { on (0, 55), dark (100, 55), on (500, 55), dark (600, 55), on (1000, 55), dark (1100, 55) }));

    seen.clear();
    loop.repeats = 1;
    press (56);
    at (10000);
    EXPECT_EQ (seen, (std::vector<Seen> { on (5000, 56) }));
}

TEST_F (TimingOperators, LoopInHoldModeRepeatsUntilTheRelease)
{
    // The count of 2 does not limit a held loop; the release at 1700 ends the copies and is passed
    // on itself.
    add (std::make_unique<Loop> (Time(), 1.0, 2, true));
    press (55, red);
    at (1700);
    release (55);
    at (5000);
    EXPECT_EQ (seen, (std::vector<Seen> { on (0, 55, red), on (500, 55, red), on (1000, 55, red), on (1500, 55, red), dark (1700, 55) }));
}

TEST_F (TimingOperators, ZeroPeriodsAreRaisedToOneMillisecond)
{
    // Only code or a file can set these; before the raise a held loop was due again at once and
    // the scheduler never returned.
    auto& loop = add (std::make_unique<Loop> (Time { 5, false, 1000 }, 0.0, 2, true));
    // Written to the field after construction, because the constructor limits the free time, as
    // the 99999 in the clone test shows.
    loop.rate.free = 0;
    press (55);
    at (10);
    release (55);
    at (20);
    EXPECT_EQ (seen.size(), 12u); // the press, ten repeats, the release
}

TEST_F (TimingOperators, HoldTimelines)
{
    // Trigger runs its full period however early the key is let go; with onRelease the period
    // starts at the release, so 300 + 500 = 800. Minimum goes dark at the later of release and
    // period: 100 gives 500, 900 gives 900. Infinite sends no dark at all.
    const struct
    {
        const char* name;
        HoldType mode;
        bool onRelease;
        double releaseAt;
        std::vector<Seen> expected;
    } cases[] = {
        { "trigger", HoldType::Trigger, false, 100, { on (0, 44, red), dark (500, 44) } },
        { "trigger with release", HoldType::Trigger, true, 300, { on (300, 44, red), dark (800, 44) } },
        { "minimum, early release", HoldType::Minimum, false, 100, { on (0, 44, red), dark (500, 44) } },
        { "minimum, late release", HoldType::Minimum, false, 900, { on (0, 44, red), dark (900, 44) } },
        { "infinite", HoldType::Infinite, false, 100, { on (0, 44, red) } },
    };
    double start = 0.0;
    for (const auto& c : cases)
    {
        stop();
        chain.devices.clear();
        add (std::make_unique<Hold> (Time(), 1.0, c.mode, c.onRelease));
        seen.clear();
        start += 10000;
        at (start);
        press (44, red);
        at (start + c.releaseAt);
        release (44);
        at (start + 5000);
        // A copy, because the table is const and its times count from the press, while the
        // recorded ones are absolute clock times.
        auto expected = c.expected;
        for (auto& e : expected)
            e.time += start;
        EXPECT_EQ (seen, expected) << c.name;
    }
}

TEST_F (TimingOperators, HoldSwallowsTheReleaseOfAKeyItNeverSaw)
{
    for (auto mode : { HoldType::Trigger, HoldType::Minimum, HoldType::Infinite })
    {
        chain.devices.clear();
        add (std::make_unique<Hold> (Time(), 1.0, mode, false));
        seen.clear();
        // Passing this release on would send a dark for a light that this Hold did not start.
        release (12);
        EXPECT_TRUE (seen.empty());
    }
}

TEST_F (TimingOperators, InfiniteHoldEndsWithAStopList)
{
    auto& hold = add (std::make_unique<Hold> (Time(), 1.0, HoldType::Infinite, false));
    press (44);
    stop();
    // With the remembered colour gone, the release that follows counts as that of a key the Hold
    // never saw.
    EXPECT_TRUE (hold.pressColors.empty());
    release (44);
    at (2000);
    EXPECT_EQ (seen, (std::vector<Seen> { on (0, 44) }));
}

TEST_F (TimingOperators, ClonesStartCleanWithBoundedTimes)
{
    Loop loop (Time { 12, false, 99999 }, 0.5, 7, true);
    EXPECT_EQ (loop.rate.free, 30000);
    // Set past the constructor so that the clone gets a step to correct: 12 comes back as 5, while
    // repeats, hold and gate are carried over unchanged.
    loop.rate.step = 12;
    auto copy = loop.clone (PurposeType::Duplicate);
    auto& cloned = static_cast<Loop&> (*copy);
    EXPECT_EQ (cloned.rate.step, 5);
    EXPECT_EQ (cloned.rate.freeMin, 1);
    EXPECT_EQ (cloned.rate.freeMax, 30000);
    EXPECT_EQ (cloned.repeats, 7);
    EXPECT_TRUE (cloned.hold);
    EXPECT_DOUBLE_EQ (cloned.gate, 0.5);
}
} // namespace
} // namespace Solvane::Beluga::Testing
