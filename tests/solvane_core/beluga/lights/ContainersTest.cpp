/*
 * Exercises the operators that contain chains of their own (Group, Multi, Choke) or a screen
 * (Preview), together with the operators that act on them. A test places a container in a track
 * whose exit is a Recorder, sends presses and releases, and reads what comes out. Chains built by
 * markedChains() stamp their number into the signal's layer, so the layer of a recorded signal
 * tells which chain it went through. Containers keep state between inputs, such as the current
 * chain, held keys and lit signals, so the order of the inputs matters throughout.
 */
#include "EngineFixture.h"
#include "TestOperators.h"

#include "beluga/lights/Choke.h"
#include "beluga/lights/Clear.h"
#include "beluga/lights/Group.h"
#include "beluga/lights/KeyFilter.h"
#include "beluga/lights/Layer.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Preview.h"

#include <climits>

using namespace Solvane::Beluga;
using namespace Solvane::Beluga::Testing;

namespace
{
/** Shifts every signal one column right (enough of a Move for these tests). */
class ShiftRight : public Device
{
public:
    ShiftRight() : Device ("shift", "Shift") {}
    void midiProcess (SignalList list) override
    {
        for (auto& s : list.signals)
            s.position = (std::uint8_t) (s.position + 1);
        // A list travels on only if the operator hands it to its exit; without this call the flow
        // would end here.
        invokeExit (std::move (list));
    }
    // The new object has default flags, so withFlagsOf carries this operator's flags over to it.
    std::unique_ptr<Device> clone (PurposeType) const override { return withFlagsOf (std::make_unique<ShiftRight>()); }
};

/** Marks every signal with the chain it went through (in its blue channel's place: the layer). */
class MarkLayer : public Device
{
public:
    explicit MarkLayer (int markToSet) : Device ("mark", "Mark"), mark (markToSet) {}
    void midiProcess (SignalList list) override
    {
        for (auto& s : list.signals)
            s.layer = mark;
        invokeExit (std::move (list));
    }
    // The mark is passed to the copy, since a cloned container must still identify its chains.
    std::unique_ptr<Device> clone (PurposeType) const override { return withFlagsOf (std::make_unique<MarkLayer> (mark)); }
    int mark;
};

// Wraps one device in a chain; null gives an empty chain. The device is pushed directly and no
// reroute() runs, so the links are left to whoever takes the chain over.
std::unique_ptr<Chain> chainOf (std::unique_ptr<Device> device)
{
    auto chain = std::make_unique<Chain>();
    if (device != nullptr)
        chain->devices.push_back (std::move (device));
    return chain;
}

// Chain i marks with i, so layer 2 in the output means the third chain was taken.
std::vector<std::unique_ptr<Chain>> markedChains (int n)
{
    std::vector<std::unique_ptr<Chain>> chains;
    for (int i = 0; i < n; ++i)
        chains.push_back (chainOf (std::make_unique<MarkLayer> (i)));
    return chains;
}

struct ContainerFixture : EngineFixture
{
    // The recorder is already constructed when the body runs, although it is declared after the
    // track. From here on the track's output goes to it instead of its normal destination.
    ContainerFixture() : track (project->addTrack ("T")) { track.chain->exit = out.sink(); }

    // Takes the concrete type so that the caller gets a typed reference back. The track's chain
    // owns the operator, and clearing its devices ends the reference.
    template <typename Op>
    Op& place (std::unique_ptr<Op> op)
    {
        auto* raw = op.get();
        track.chain->insert ((int) track.chain->devices.size(), std::move (op));
        return *raw;
    }

    /** The layers (chain marks) of what left the track for one input. */
    std::vector<int> marksFor (const Signal& s)
    {
        // Earlier output is dropped first, so the marks belong to this input alone. An empty
        // result means that nothing left the track.
        out.lists.clear();
        track.input (s);
        std::vector<int> marks;
        for (auto& l : out.lists)
            for (auto& x : l.signals)
                marks.push_back (x.layer);
        return marks;
    }

    Track& track;
    Recorder out;
};
} // namespace

TEST_F (ContainerFixture, GroupOfPaintAndShiftEmitsTwoLists)
{
    std::vector<std::unique_ptr<Chain>> chains;
    chains.push_back (chainOf (std::make_unique<Paint> (Color (63, 0, 0))));
    chains.push_back (chainOf (std::make_unique<ShiftRight>()));
    place (std::make_unique<Group> (std::move (chains)));

    track.input (press (44));
    ASSERT_EQ (out.lists.size(), 2u);
    // Each chain works on its own copy of the input: the first keeps position 44 and paints it
    // red, the second moves it to 45 with the white of the press intact.
    EXPECT_EQ (out.lists[0].signals[0].position, 44);
    EXPECT_EQ (out.lists[0].signals[0].color, Color (63, 0, 0));
    EXPECT_EQ (out.lists[1].signals[0].position, 45);
    EXPECT_EQ (out.lists[1].signals[0].color, Color (63, 63, 63));

    out.lists.clear();
    track.stopAll();
    EXPECT_EQ (out.lists.size(), 3u) << "a group of two chains emits three stop lists";
}

TEST_F (ContainerFixture, AnEmptyGroupPassesLists)
{
    place (std::make_unique<Group>());
    track.input (press (44));
    EXPECT_EQ (out.positions(), (std::vector<int> { 44 }));
}

TEST_F (ContainerFixture, MultiChoosesChainsByMode)
{
    struct Case
    {
        const char* name;
        MultiType mode;
        bool stopFirst;
        std::vector<int> expected;
    };

    const std::vector<Case> cases {
        { "forward", MultiType::Forward, false, { 0, 1, 2, 0 } },
        { "backward after a stop", MultiType::Backward, true, { 2, 1, 0, 2 } },
    };

    for (const auto& c : cases)
    {
        track.chain->devices.clear();
        auto& multi = place (std::make_unique<Multi> (nullptr, markedChains (3), c.mode));
        // A chain is preset so that the stop has something to reset. Had it stayed at 1, Backward
        // would go on with 0 instead of starting at 2.
        multi.currentChain = 1;

        if (c.stopFirst)
            track.stopAll();
        else
            multi.currentChain = -1;

        std::vector<int> chosen;
        for (int key = 0; key < 4; ++key)
        {
            // A different key each round makes every input a new press; a key still held would
            // keep its earlier chain and not advance the choice.
            const auto marks = marksFor (press (11 + key));
            ASSERT_EQ (marks.size(), 1u) << c.name;
            chosen.push_back (marks[0]);
        }

        EXPECT_EQ (chosen, c.expected) << c.name;
    }
}

TEST_F (ContainerFixture, ReleasesFollowTheirPress)
{
    auto& multi = place (std::make_unique<Multi> (nullptr, markedChains (3), MultiType::Forward));

    EXPECT_EQ (marksFor (press (11)), (std::vector<int> { 0 }));
    EXPECT_EQ (marksFor (press (12)), (std::vector<int> { 1 }));
    EXPECT_EQ (marksFor (press (11)), (std::vector<int> { 0 })) << "a held key pressed again keeps its chain";
    // Still 1 from key 12: the repeated press of 11 reused its entry and did not advance the
    // choice.
    EXPECT_EQ (multi.currentChain, 1);
    EXPECT_EQ (marksFor (release (11)), (std::vector<int> { 0 }));
    EXPECT_EQ (marksFor (release (12)), (std::vector<int> { 1 }));
    EXPECT_TRUE (marksFor (release (13)).empty()) << "a release whose press was never seen is dropped";
    // Both held keys have been released and the stray release of 13 added nothing, so no entry is
    // left behind.
    EXPECT_TRUE (multi.routeTable.empty());

    EXPECT_EQ (marksFor (press (13)), (std::vector<int> { 2 }));
    auto clear = std::make_unique<Clear> (ClearType::Multi);
    // This Clear is in no chain, so it gets its runtime by hand; that is how it reaches the
    // project's Multi.
    clear->runtime = &project->runtime;
    clear->midiEnter (SignalList (release (99)));
    EXPECT_EQ (multi.currentChain, -1);
    EXPECT_EQ (marksFor (press (14)), (std::vector<int> { 0 })) << "after a Clear the choice starts again";
    // Key 13 went through chain 2 before the Clear. Its release must go the same way, or what it
    // lit there would stay on.
    EXPECT_EQ (marksFor (release (13)), (std::vector<int> { 2 })) << "keys held across it keep their chain";
}

TEST_F (ContainerFixture, RandomPlusAlternatesAndMayStartAnywhere)
{
    auto& multi = place (std::make_unique<Multi> (nullptr, markedChains (2), MultiType::RandomPlus));
    // A fixed seed makes the sequence repeatable.
    multi.random.setSeed (99);

    int previous = -1;
    for (int key = 0; key < 20; ++key)
    {
        const auto marks = marksFor (press (11 + key));
        ASSERT_EQ (marks.size(), 1u);
        // With two chains, never repeating the previous one means strict alternation. The first
        // round has nothing to compare with.
        if (previous >= 0)
            EXPECT_NE (marks[0], previous) << key;
        previous = marks[0];
    }

    // With no previous choice every chain may come first.
    std::set<int> firstChoices;
    juce::Random seeds (42);
    for (int i = 0; i < 64; ++i)
    {
        multi.currentChain = -1;
        // Key 11 is never released in this loop, so its entry must be removed as well; otherwise
        // each round would reuse the first round's chain.
        multi.routeTable.clear();
        multi.random.setSeed (seeds.nextInt64());
        firstChoices.insert (marksFor (press (11))[0]);
    }
    EXPECT_EQ (firstChoices, (std::set<int> { 0, 1 }));
}

TEST_F (ContainerFixture, KeyModeRoutesByPosition)
{
    auto& multi = place (std::make_unique<Multi> (nullptr, markedChains (3), MultiType::Key));
    // Two of three chains accept position 33, so one press comes out twice, in chain order. No
    // chain accepts 34, so that press is dropped.
    multi.chains[0]->routeKeys[33] = true;
    multi.chains[2]->routeKeys[33] = true;

    EXPECT_EQ (marksFor (press (33)), (std::vector<int> { 0, 2 }));
    EXPECT_EQ (marksFor (release (33)), (std::vector<int> { 0, 2 }));
    EXPECT_TRUE (marksFor (press (34)).empty());
    // Routing by key makes no sequential choice, so the current chain stays unset.
    EXPECT_EQ (multi.currentChain, -1);
}

TEST_F (ContainerFixture, NestedMultisSeeOnlyTheirOwnEntryAndRestoreTheStack)
{
    // The outer Multi's chain 1 holds an inner Multi whose preprocess chain records routing stacks.
    std::vector<std::vector<std::vector<int>>> seenInside;
    struct Spy : Device
    {
        // Holds a reference to the test's own vector, which is declared before the operators and
        // so outlives them; a clone records into the same place.
        explicit Spy (std::vector<std::vector<std::vector<int>>>& seenStacks) : Device ("spy", "Spy"), seen (seenStacks) {}
        void midiProcess (SignalList list) override
        {
            for (auto& s : list.signals)
                seen.push_back (s.routes);
            invokeExit (std::move (list));
        }
        std::unique_ptr<Device> clone (PurposeType) const override { return std::make_unique<Spy> (seen); }
        std::vector<std::vector<std::vector<int>>>& seen;
    };

    auto innerChains = markedChains (2);
    // The first argument is the preprocess chain, so the spy sees a signal before one of the inner
    // chains marks it.
    auto inner = std::make_unique<Multi> (chainOf (std::make_unique<Spy> (seenInside)), std::move (innerChains), MultiType::Backward);
    auto outerChains = markedChains (2);
    // The outer chain's own marker is removed, so that the layer read at the end comes from the
    // inner Multi.
    outerChains[1]->devices.clear();
    outerChains[1]->devices.push_back (std::move (inner));
    place (std::make_unique<Multi> (nullptr, std::move (outerChains), MultiType::Forward));

    auto s = press (11);
    // An entry that belongs to neither Multi, there to show that both leave what was on the stack
    // as they found it.
    s.routes = { { 7 } };
    out.lists.clear();
    track.input (s);
    ASSERT_EQ (out.lists.size(), 1u);
    EXPECT_EQ (out.lists[0].signals[0].routes, (std::vector<std::vector<int>> { { 7 } }));
    // The first press took outer chain 0, which has only a marker, so the inner Multi saw nothing.
    EXPECT_TRUE (seenInside.empty());

    auto second = press (12);
    second.routes = { { 7 } };
    out.lists.clear();
    track.input (second);
    ASSERT_EQ (out.lists.size(), 1u);
    EXPECT_EQ (out.lists[0].signals[0].layer, 1) << "inner Backward picks its chain 1 first";
    EXPECT_EQ (out.lists[0].signals[0].routes, (std::vector<std::vector<int>> { { 7 } })) << "the stack is restored";
    ASSERT_EQ (seenInside.size(), 1u);
    // Both Multis chose their chain 1 for this press, yet the stack holds a single { 1 } above { 7
    // }: the outer entry is not visible inside.
    EXPECT_EQ (seenInside[0], (std::vector<std::vector<int>> { { 7 }, { 1 } })) << "inside: the inner entry is the last";
}

TEST_F (ContainerFixture, ContainerClonesAreDeep)
{
    auto chains = markedChains (2);
    chains[1]->routeKeys[5] = true;
    chains[1]->enabled = false;
    Multi multi (nullptr, std::move (chains), MultiType::Key);
    // Two values that look alike but are treated differently: the selected chain is copied, while
    // the current chain is playing state and restarts at -1.
    multi.selectedChain = 1;
    multi.currentChain = 1;

    const auto copy = multi.clone (PurposeType::Clipboard);
    auto& m = dynamic_cast<Multi&> (*copy);
    ASSERT_EQ (m.chains.size(), 2u);
    EXPECT_TRUE (m.chains[1]->routeKeys[5]);
    EXPECT_FALSE (m.chains[1]->enabled);
    EXPECT_EQ (m.mode, MultiType::Key);
    EXPECT_EQ (m.selectedChain, 1);
    EXPECT_EQ (m.currentChain, -1);
    // Separate chain objects, so editing the copy cannot change the original.
    EXPECT_NE (m.chains[0].get(), multi.chains[0].get());
    // A clone enters itself in the static set of Multis.
    EXPECT_EQ (Multi::instances.count (&m), 1u);
}

namespace
{
struct ChokeFixture : ContainerFixture
{
    /** A Choke of `group` behind a key filter for `position`, its chain painting `colour`. */
    Choke& chokeFor (int position, int group, Color colour, Track& onTrack)
    {
        std::array<bool, 101> keys {};
        // The position must lie within 0 to 100, the range of the key table. The filter goes in
        // before the Choke, so only that key reaches it.
        keys[(size_t) position] = true;
        onTrack.chain->insert ((int) onTrack.chain->devices.size(), std::make_unique<KeyFilter> (keys));
        auto choke = std::make_unique<Choke> (group, chainOf (std::make_unique<Paint> (colour)));
        auto* raw = choke.get();
        onTrack.chain->insert ((int) onTrack.chain->devices.size(), std::move (choke));
        return *raw;
    }
};
} // namespace

TEST_F (ChokeFixture, OpeningOneChokeDarkensTheOthersOfItsGroup)
{
    // Separate tracks: groups span tracks, and each choke sits behind its own key filter.
    auto& trackA = project->addTrack ("A");
    auto& trackB = project->addTrack ("B");
    auto& trackC = project->addTrack ("C");
    Recorder outA, outB, outC;
    trackA.chain->exit = outA.sink();
    trackB.chain->exit = outB.sink();
    trackC.chain->exit = outC.sink();

    auto& a = chokeFor (11, 1, { 63, 0, 0 }, trackA);
    auto& b = chokeFor (12, 1, { 0, 63, 0 }, trackB);
    auto& c = chokeFor (13, 2, { 0, 0, 63 }, trackC);

    // Opens A in group 1 and C in group 2; B, also in group 1, stays unopened until its press
    // below.
    trackA.input (press (11));
    trackC.input (press (13));
    EXPECT_FALSE (a.choked);
    ASSERT_EQ (outA.lists.size(), 1u);
    auto lowered = press (11);
    lowered.layer = 3;
    // Enters at the Choke itself, the last device, and so skips the key filter.
    trackA.chain->devices.back()->midiEnter (SignalList (lowered));
    EXPECT_EQ (a.litSignals.size(), 2u) << "two layers at one position are both recorded";

    outA.lists.clear();
    trackB.input (press (12));
    EXPECT_FALSE (b.choked);
    EXPECT_TRUE (a.choked);
    EXPECT_FALSE (c.choked) << "another group is not touched";
    ASSERT_EQ (outA.lists.size(), 1u) << "only A's releases: what its stopped chain emits is dropped";
    // One release for each of the two signals recorded above, at layers 3 and 0, after which the
    // record is emptied.
    ASSERT_EQ (outA.lists[0].signals.size(), 2u);
    EXPECT_TRUE (outA.lists[0].signals[0].isOff());
    EXPECT_EQ (outA.lists[0].signals[0].layer, 3) << "the higher layer first";
    EXPECT_EQ (outA.lists[0].signals[1].layer, 0);
    EXPECT_TRUE (a.litSignals.empty());

    outA.lists.clear();
    trackA.input (release (11));
    EXPECT_TRUE (outA.lists.empty()) << "a release never opens a closed Choke";
    EXPECT_TRUE (a.choked);
}

TEST_F (ChokeFixture, AClosedChokeOpensAtTheFirstPressOfAList)
{
    auto& choke = chokeFor (11, 1, { 63, 0, 0 }, track);
    // With its inner chain empty, the Choke lets signals through unpainted. The devices were
    // cleared directly, so reroute() has to relink the chain.
    choke.chain->devices.clear();
    choke.chain->reroute();
    // The filter accepts only key 11; muted, it passes the positions used below.
    track.chain->devices.front()->enabled = false;

    SignalList list;
    // The release comes while the Choke is still closed and is dropped; the press after it opens
    // the Choke and gets out, so only position 2 remains.
    list.signals = { release (1), press (2) };
    track.chain->midiEnter (std::move (list));
    EXPECT_EQ (out.positions(), (std::vector<int> { 2 }));
    EXPECT_FALSE (choke.choked);

    track.stopAll();
    EXPECT_TRUE (choke.choked) << "a stop closes it";
    out.lists.clear();
    track.input (press (5));
    // The stop closed the Choke but did not disable it: the next press opens it again.
    EXPECT_EQ (out.positions(), (std::vector<int> { 5 }));
}

TEST_F (ContainerFixture, PreviewShowsWhatPassesAndMovesBetweenSchedulers)
{
    std::vector<std::vector<RawUpdate>> frames;
    auto& preview = place (std::make_unique<Preview>());
    preview.onUpdate = [&] (const std::vector<RawUpdate>& changed, const std::array<Color, 101>& all)
    {
        frames.push_back (changed);
        // White, not the painted colour, because the preview sits ahead of Paint and shows what
        // reaches it.
        EXPECT_EQ (all[44], Color (63, 63, 63));
    };
    place (std::make_unique<Paint> (Color (1, 2, 3)));

    EXPECT_TRUE (project->scheduler.isRegistered (&preview.screen));
    track.input (press (44));
    EXPECT_EQ (out.lists[0].signals[0].color, Color (1, 2, 3)) << "the next operator gets the list unchanged, then paints";
    // The signal has already gone through, but the preview reports in frames, so its callback is
    // checked only after time has been stepped.
    settle();
    ASSERT_EQ (frames.size(), 1u);
    ASSERT_EQ (frames[0].size(), 1u);
    EXPECT_EQ (frames[0][0].position, 44);

    // Re-routing it into another project's chain moves the screen.
    FakeAppEnvironment otherEnv;
    Project other (&otherEnv, std::make_unique<ManualLightClock>());
    auto& otherTrack = other.addTrack ("X");
    auto moved = std::move (track.chain->devices.front());
    // Moving the device out leaves a null pointer in the vector. It has to be erased before
    // reroute() goes through the devices.
    track.chain->devices.erase (track.chain->devices.begin());
    track.chain->reroute();
    auto* raw = static_cast<Preview*> (moved.get());
    otherTrack.chain->insert (0, std::move (moved));
    EXPECT_FALSE (project->scheduler.isRegistered (&raw->screen));
    EXPECT_TRUE (other.scheduler.isRegistered (&raw->screen));

    // Keeps the address only, as a key for the registration lookup; the screen is gone once the
    // devices are cleared, so it must not be dereferenced.
    const Screen* screen = &raw->screen;
    otherTrack.chain->devices.clear();
    EXPECT_FALSE (other.scheduler.isRegistered (screen)) << "destruction unregisters";
}
