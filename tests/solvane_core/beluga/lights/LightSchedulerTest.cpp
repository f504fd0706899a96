/*
 * Steps a manual clock through the scheduler's two jobs: running callbacks at their due times and
 * gathering light changes into emissions at a limited rate. Both share one timer, which begins at
 * 1 ms, then sleeps until the next due time and stops when nothing is left. Changes enter through
 * queue or, when a pixel was written directly, are announced with requestEmit; either way an
 * emission is planned. The outcome is read from the clock's recorded intervals and from the
 * messages in the environment.
 */
#include "EngineFixture.h"

#include "beluga/lights/LightScheduler.h"

using namespace Solvane::Beluga;
using Solvane::Beluga::Testing::EngineFixture;

namespace
{
/** A scheduler on a stepped clock with an output into a recording environment. */
struct SchedulerFixture : ::testing::Test
{
    // The raw clock pointer is taken before ownership moves to the scheduler, and is valid only as
    // long as the scheduler lives.
    SchedulerFixture()
    {
        auto owned = std::make_unique<ManualLightClock>();
        clock = owned.get();
        scheduler = std::make_unique<LightScheduler> (std::move (owned));
        output = std::make_unique<LightOutput> (&env, scheduler.get());
    }

    // The output was given a plain pointer to the scheduler and registers with it, so it has to go
    // first.
    ~SchedulerFixture() override
    {
        output.reset();
        scheduler.reset();
    }

    // Each press gets a red value from 1 to 60 that differs from the one before. It is never
    // black, which would be a release, and pressing a position twice in a row still changes it.
    void queuePress (int position)
    {
        Signal s;
        s.output = output.get();
        s.position = (std::uint8_t) position;
        s.color = { 1 + (int) (serial++ % 60), 0, 0 };
        scheduler->queue (SignalList (s));
    }

    FakeAppEnvironment env;
    ManualLightClock* clock = nullptr;
    std::unique_ptr<LightScheduler> scheduler;
    std::unique_ptr<LightOutput> output;
    unsigned serial = 0;
};
} // namespace

TEST_F (SchedulerFixture, AFirstChangeAfterIdleLeavesAfterGathering)
{
    // Long idling rules out the spacing between frames as a cause of delay.
    clock->advance (100000.0);
    const double queuedAt = scheduler->now();
    queuePress (11);

    clock->advance (1.0);
    ASSERT_GE (scheduler->getNextEmitMs(), 0.0);
    // The timer call 1 ms after queueing takes up the change, and gathering lasts 1000 / 240 =
    // 4.17 ms from there. The emission is thus due 5.17 ms after queueing and leaves at 6 ms,
    // since timer intervals are whole milliseconds.
    EXPECT_NEAR (scheduler->getNextEmitMs() - (queuedAt + 1.0), 1000.0 / 240.0, 1e-9);

    clock->advance (4.0);
    EXPECT_TRUE (env.sent.empty()) << "sent before the gathering time";

    clock->advance (1.0);
    EXPECT_EQ (env.sent.size(), 1u);
    EXPECT_NEAR (scheduler->getLastEmitMs() - queuedAt, 6.0, 1e-9);
}

TEST_F (SchedulerFixture, ChangesEveryMillisecondLeaveAFrameApart)
{
    std::vector<double> emissionTimes;

    for (int ms = 0; ms < 50; ++ms)
    {
        queuePress (11 + ms % 8);
        const auto before = env.sent.size();
        clock->advance (1.0);

        if (env.sent.size() > before)
            emissionTimes.push_back (scheduler->now());
    }

    // The presses have stopped; these 40 ms let an emission that is still planned go out.
    for (int ms = 0; ms < 40; ++ms)
    {
        const auto before = env.sent.size();
        clock->advance (1.0);

        if (env.sent.size() > before)
            emissionTimes.push_back (scheduler->now());
    }

    ASSERT_GE (emissionTimes.size(), 3u);
    ASSERT_LE (emissionTimes.size(), 5u);

    for (size_t i = 1; i < emissionTimes.size(); ++i)
    {
        // A frame lasts 16.67 ms and time moves here in steps of 1 ms, so the gaps that pass are
        // 17 and 18 ms.
        const double gap = emissionTimes[i] - emissionTimes[i - 1];
        EXPECT_GE (gap, 1000.0 / 60.0) << i;
        EXPECT_LE (gap, 1000.0 / 60.0 + 2.0) << i;
    }
}

TEST_F (SchedulerFixture, DueTimesRunInOrderAndEqualTimesKeepTheirOrder)
{
    std::vector<std::string> order;
    scheduler->schedule ([&] { order.push_back ("a"); }, 10.0);
    scheduler->schedule ([&] { order.push_back ("b"); }, 10.0);
    scheduler->schedule ([&] { order.push_back ("c"); }, 5.0);
    scheduler->schedule ([&] { order.push_back ("d"); }, 10.0);

    clock->advance (9.0);
    EXPECT_EQ (order, (std::vector<std::string> { "c" }));
    clock->advance (1.0);
    EXPECT_EQ (order, (std::vector<std::string> { "c", "a", "b", "d" }));
}

TEST_F (SchedulerFixture, ACallbackDueNowRunsInThatIteration)
{
    clock->advance (7.0);
    bool ran = false;
    scheduler->schedule ([&] { ran = true; }, scheduler->now());
    // Called without the timer, to show that a due time equal to the current time already counts
    // as reached.
    scheduler->runIteration();
    EXPECT_TRUE (ran);
}

TEST_F (SchedulerFixture, TheTimerStartsAtOneMillisecondThenSleepsUntilTheDueTime)
{
    scheduler->schedule ([] {}, 250.0);
    clock->advance (300.0);
    // The first call comes after 1 ms although the due time is far off; the rest, 250 - 1 = 249
    // ms, is slept in one go.
    EXPECT_EQ (clock->intervals, (std::vector<int> { 1, 249 }));
    EXPECT_FALSE (clock->isTimerRunning()) << "an idle scheduler stops its timer";
    EXPECT_EQ (clock->firings, 2);
}

TEST_F (SchedulerFixture, AFarDueTimeIsReachedByCappedIntervals)
{
    bool ran = false;
    // 1e12 ms is far beyond what an int interval can hold, about 2.1e9, so the wait has to be
    // split.
    scheduler->schedule ([&] { ran = true; }, 1.0e12);

    clock->advance (1.0);
    ASSERT_EQ (clock->intervals.size(), 2u);
    EXPECT_EQ (clock->intervals[1], LightScheduler::maxIntervalMs);

    clock->advance ((double) LightScheduler::maxIntervalMs);
    EXPECT_FALSE (ran);
    EXPECT_EQ (clock->intervals.back(), LightScheduler::maxIntervalMs) << "re-armed, still capped";
    EXPECT_TRUE (clock->isTimerRunning());
}

TEST_F (SchedulerFixture, WhatComesWhileTheTimerSleepsTowardsAFarDueTimeDoesNotWaitForIt)
{
    // A Delay holds a press for 30 s; the timer sleeps until then. A press, a callback and a frame
    // request that come meanwhile each run within a frame, not when the Delay lets go.
    bool held = false;
    scheduler->schedule ([&] { held = true; }, 30000.0);
    clock->advance (1000.0);
    ASSERT_GT (clock->nextFireMs(), 29000.0);

    queuePress (11);
    // The sleeping timer is pulled forward to 1000 + 1 ms.
    EXPECT_EQ (clock->nextFireMs(), 1001.0);
    clock->advance (30.0);
    EXPECT_EQ (env.sent.size(), 1u) << "the press waited for the far due time";

    bool soon = false;
    scheduler->schedule ([&] { soon = true; }, scheduler->now() + 5.0);
    clock->advance (10.0);
    EXPECT_TRUE (soon);

    // Entering the pixel directly bypasses queue, so the second message depends on requestEmit
    // alone.
    output->getScreen().pixels[12].midiEnter ([&] { Signal s; s.output = output.get(); s.position = 12; s.color = { 0, 9, 0 }; return s; }());
    scheduler->requestEmit();
    clock->advance (30.0);
    EXPECT_EQ (env.sent.size(), 2u);

    EXPECT_FALSE (held);
    clock->advance (30000.0);
    EXPECT_TRUE (held) << "the far callback still runs at its time";
    EXPECT_FALSE (clock->isTimerRunning());
}

TEST_F (SchedulerFixture, CallsWhileTheTimerIsDueDoNotPushItBack)
{
    // This call arms the timer for 1 ms. If each later call restarted it, a steady stream of
    // presses could put the firing off without end.
    scheduler->schedule ([] {}, 0.0);
    const double due = clock->nextFireMs();
    for (int i = 0; i < 10; ++i)
        queuePress (11 + i);
    EXPECT_EQ (clock->nextFireMs(), due);
    EXPECT_EQ (clock->intervals, (std::vector<int> { 1 }));
}

TEST_F (SchedulerFixture, ACallbackThatReArmsAtOnceWaitsForTheNextTimerCall)
{
    int runs = 0;
    std::function<void()> again = [&]
    {
        // Bounded so that the faulty behaviour ends too: it would run all of them in one call.
        if (++runs < 1000)
            scheduler->schedule (again, scheduler->now());
    };

    // Each run schedules the next for the current time, yet one firing runs it once. The new entry
    // waits for a timer call 1 ms later, so a callback that keeps renewing itself cannot trap the
    // iteration.
    scheduler->schedule (again, 0.0);
    ASSERT_TRUE (clock->fireNext());
    EXPECT_EQ (runs, 1);
    ASSERT_TRUE (clock->fireNext());
    EXPECT_EQ (runs, 2);
    EXPECT_EQ (clock->intervals.back(), 1);
}

TEST_F (SchedulerFixture, ListsWithoutAnOutputChangeNothing)
{
    Signal s;
    scheduler->queue (SignalList (s));
    clock->advance (100.0);
    // A negative time means that no emission is planned.
    EXPECT_LT (scheduler->getNextEmitMs(), 0.0);
    EXPECT_TRUE (env.sent.empty());
    EXPECT_FALSE (clock->isTimerRunning());
}

TEST_F (SchedulerFixture, ARequestedEmissionIsPlannedLikeAChange)
{
    clock->advance (1000.0);
    // The test relies on a default Signal being lit and meant for position 11; the pixel would
    // ignore another position.
    output->getScreen().pixels[11].midiEnter ([&] { Signal s; s.output = output.get(); return s; }());
    scheduler->requestEmit();
    // Ten milliseconds cover the 1 ms timer start and the 4.17 ms of gathering.
    clock->advance (10.0);
    EXPECT_EQ (env.sent.size(), 1u);
}
