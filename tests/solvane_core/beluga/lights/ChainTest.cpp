/*
 * Checks how a chain passes signal lists from operator to operator, and what a track and a project
 * add around it. Input enters through the track or straight into the chain, visits the operators
 * in index order and leaves through the chain's exit, which a test can replace with a Recorder.
 * TagOperators write their visits to one shared log, so the log's order is the order of the flow.
 * After devices or exit are changed by hand, reroute() must run to renew the links. Time-based
 * behaviour follows the manual clock.
 */
#include "EngineFixture.h"
#include "TestOperators.h"

using namespace Solvane::Beluga;
using namespace Solvane::Beluga::Testing;

namespace
{
struct ChainFixture : EngineFixture
{
    ChainFixture() : track (project->addTrack ("Track 1")) {}

    // Appends an operator that reports to the shared log. The returned pointer does not own it and
    // is valid only while the chain holds the operator.
    TagOperator* addTag (const std::string& name)
    {
        auto op = std::make_unique<TagOperator> (name, log);
        auto* raw = op.get();
        track.chain->insert ((int) track.chain->devices.size(), std::move (op));
        return raw;
    }

    Track& track;
    std::vector<std::string> log;
};
} // namespace

TEST_F (ChainFixture, AnEmptyChainHandsListsStraightToItsExit)
{
    Recorder out;
    Chain chain;
    chain.exit = out.sink();
    chain.reroute();
    chain.midiEnter (SignalList (press (11)));
    chain.midiEnter (SignalList());
    ASSERT_EQ (out.lists.size(), 1u) << "an empty ordinary list goes no further";
    // A stop list gets through where the empty ordinary list did not: an empty chain still has to
    // pass stops on to whatever follows it.
    chain.midiEnter (SignalList::stopList());
    EXPECT_EQ (out.lists.size(), 2u);
}

TEST_F (ChainFixture, InsertAndRerouteSetIndices)
{
    addTag ("a");
    addTag ("b");
    auto d = std::make_unique<TagOperator> ("d", log);
    auto* rawD = d.get();
    // Inserting at the front moves the operators already there, so a and b must get new indices 1
    // and 2.
    track.chain->insert (0, std::move (d));

    const std::vector<std::string> order { "d", "a", "b" };

    for (int i = 0; i < 3; ++i)
    {
        auto* op = dynamic_cast<TagOperator*> (track.chain->devices[(size_t) i].get());
        EXPECT_EQ (op->tag, order[(size_t) i]);
        EXPECT_EQ (op->index, i);
        EXPECT_EQ (op->chain, track.chain.get());
        EXPECT_EQ (op->runtime, &project->runtime);
    }

    track.input (press (11));
    EXPECT_EQ (log, (std::vector<std::string> { "d:list", "a:list", "b:list" }));

    // Swapping the vector's elements bypasses insert(), so indices and links are stale until
    // reroute() runs. The operators themselves do not move in memory, which keeps rawD valid.
    std::swap (track.chain->devices[0], track.chain->devices[2]);
    track.chain->reroute();
    EXPECT_EQ (rawD->index, 2);
    log.clear();
    track.input (press (11));
    EXPECT_EQ (log, (std::vector<std::string> { "b:list", "a:list", "d:list" }));
}

TEST_F (ChainFixture, MutedOperatorsPassAndMutedChainsSwallowOnlyOrdinaryLists)
{
    addTag ("a");
    addTag ("b")->enabled = false;
    addTag ("c");

    int chainActivity = 0, mutedActivity = 0;
    // The chain's hook receives the list and the operator's hook takes no argument; both count
    // visits independently of what the log records.
    track.chain->activityHook = [&] (const SignalList&) { ++chainActivity; };
    track.chain->devices[1]->activityHook = [&] { ++mutedActivity; };

    track.input (press (11));
    EXPECT_EQ (log, (std::vector<std::string> { "a:list", "c:list" }));
    EXPECT_EQ (mutedActivity, 1) << "a muted operator still flashes";

    log.clear();
    track.chain->enabled = false;
    track.input (press (11));
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (chainActivity, 2) << "a muted chain still flashes";

    track.stopAll();
    EXPECT_EQ (log, (std::vector<std::string> { "a:stopped0", "b:stopped0", "c:stopped0" }))
        << "a stop reaches every operator in order, muted ones too";
    EXPECT_EQ (chainActivity, 2) << "stops do not flash";
}

TEST_F (ChainFixture, AFilteringOperatorEndsTheFlow)
{
    addTag ("a");
    // Sits between a and c, so c missing from the log shows that the flow ended here.
    track.chain->insert (1, std::make_unique<DropAll>());
    addTag ("c");
    track.input (press (11));
    EXPECT_EQ (log, (std::vector<std::string> { "a:list" }));
}

TEST_F (ChainFixture, InputFillsInTheTracksOutputAndDisabledTracksDropIt)
{
    Recorder out;
    track.chain->exit = out.sink();

    auto s = press (11);
    // Without an output or a position flag, the signal relies on the track to fill both in. The
    // second signal names its own output, which must survive.
    s.output = nullptr;
    s.hasPosition = false;
    track.input (s);

    LightOutput other (nullptr, nullptr);
    auto named = press (12);
    named.output = &other;
    track.input (named);

    ASSERT_EQ (out.lists.size(), 2u);
    EXPECT_EQ (out.lists[0].signals[0].output, &project->output);
    EXPECT_TRUE (out.lists[0].signals[0].hasPosition);
    EXPECT_EQ (out.lists[1].signals[0].output, &other);

    track.enabled = false;
    track.input (press (11));
    EXPECT_EQ (out.lists.size(), 2u);
}

TEST_F (ChainFixture, InputSignalsFollowTheVelocity)
{
    // A press gets half its velocity, rounded down but at least 1: 127 gives 63, 64 gives 32, and
    // both 1 and 0 give 1, so a press is never dark. A release gives 0 whatever its velocity, as
    // in the last row.
    const std::vector<std::tuple<bool, int, int>> table { { true, 127, 63 }, { true, 126, 63 }, { true, 64, 32 },
                                                          { true, 2, 1 }, { true, 1, 1 }, { true, 0, 1 },
                                                          { false, 127, 0 } };
    project->runtime.macros = { 4, 3, 2, 1 };

    for (const auto& [pressed, velocity, grey] : table)
    {
        const auto s = project->makeInputSignal (45, pressed, velocity);
        EXPECT_EQ (s.color, Color (grey, grey, grey)) << velocity;
        EXPECT_EQ (s.macros, project->runtime.macros);
        EXPECT_EQ (s.layer, 0);
        EXPECT_EQ (s.range, 200);
        EXPECT_EQ (s.position, 45);
    }

    // 101 lies just past the last position, 100, and comes back as 11.
    EXPECT_EQ (project->makeInputSignal (101, true, 1).position, 11);
}

TEST_F (ChainFixture, ClonesKeepFlagsButNotLinks)
{
    auto* a = addTag ("a");
    a->enabled = false;
    a->collapsed = true;
    const auto copy = a->clone (PurposeType::Clipboard);
    // Flags set by the user travel with a clone. Index, runtime and exit describe a place in one
    // particular chain, so the copy starts without them until it is inserted somewhere.
    EXPECT_FALSE (copy->enabled);
    EXPECT_TRUE (copy->collapsed);
    EXPECT_EQ (copy->index, -1);
    EXPECT_EQ (copy->runtime, nullptr);
    EXPECT_FALSE (copy->exit);

    track.chain->routeKeys[33] = true;
    track.chain->enabled = false;
    const auto chainCopy = track.chain->clone (PurposeType::Duplicate);
    EXPECT_TRUE (chainCopy->routeKeys[33]);
    EXPECT_FALSE (chainCopy->enabled);
    EXPECT_EQ (chainCopy->devices.size(), 1u);
    EXPECT_EQ (chainCopy->runtime, nullptr);
}

TEST_F (ChainFixture, RecurringJobsEndOnANegativeTickAndOnAStop)
{
    auto ticker = std::make_unique<Ticker>();
    auto* t = ticker.get();
    track.chain->insert (0, std::move (ticker));

    track.input (press (11));
    clock->advance (100.0);
    EXPECT_EQ (t->ticks, 3);
    EXPECT_EQ (t->numPendingJobs(), 0u);

    t->ticks = 0;
    // A limit this high cannot be reached in the time stepped here, so only the stop can end the
    // job.
    t->ticksWanted = 1000;
    track.input (press (11));
    clock->advance (25.0);
    EXPECT_EQ (t->ticks, 2);
    track.stopAll();
    EXPECT_EQ (t->numPendingJobs(), 0u);
    clock->advance (100.0);
    EXPECT_EQ (t->ticks, 2) << "the stop ended it before its next repetition";
}

TEST_F (ChainFixture, JobsOfADestroyedOperatorDoNothing)
{
    auto ticker = std::make_unique<Ticker>();
    track.chain->insert (0, std::move (ticker));
    track.input (press (11));
    // Destroys the operator while its job is still waiting in the scheduler. The job cannot be
    // withdrawn this way, so it has to notice on its own that its owner is gone.
    track.chain->devices.clear();
    track.chain->reroute();
    ASSERT_EQ (project->scheduler.numDueTimes(), 1u) << "the job is still scheduled";
    clock->advance (100.0);
    EXPECT_EQ (project->scheduler.numDueTimes(), 0u) << "it came due and did nothing (the sanitizer would see a dangling call)";
}

TEST_F (ChainFixture, APressThroughAnEmptyChainLightsItsLed)
{
    clock->advance (1000.0);
    project->handleInput (81, true, 127);
    clock->advance (1000.0 / 60.0);
    ASSERT_EQ (env.sent.size(), 1u);
    // F0, the header, command 70, then one entry: kind 3, LED 0x47 for position 81, three 7-bit
    // colour values, and F7. The release sends the same entry with zeros.
    EXPECT_EQ (bytesOf (env.sent[0].message),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, 0x47, 0x7F, 0x7F, 0x7F, 0xF7 }));

    project->handleInput (81, false, 0);
    clock->advance (1000.0 / 60.0);
    ASSERT_EQ (env.sent.size(), 2u);
    EXPECT_EQ (bytesOf (env.sent[1].message),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, 0x47, 0x00, 0x00, 0x00, 0xF7 }));
}

TEST_F (ChainFixture, AllEightyControlsAtOnceTakeThreeMessages)
{
    for (int p = 0; p <= 100; ++p)
        if (LightOutput::ledForPosition (p) >= 0)
            project->handleInput (p, true, 127);

    settle();
    ASSERT_EQ (env.sent.size(), 3u);
    // Ten bytes frame each message: F0, seven header bytes, the command and F7. An entry takes
    // five (kind, LED, three colours), so 38 entries make 200 bytes and the last 4 make 30.
    EXPECT_EQ (env.sent[0].message.getRawDataSize(), 10 + 38 * 5);
    EXPECT_EQ (env.sent[1].message.getRawDataSize(), 10 + 38 * 5);
    EXPECT_EQ (env.sent[2].message.getRawDataSize(), 10 + 4 * 5);
}
