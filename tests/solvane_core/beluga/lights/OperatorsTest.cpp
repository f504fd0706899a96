/*
 * Runs light operators one at a time, each as the single device of a track's chain, and checks the
 * signals that leave it. The place method swaps the operator in and points the chain's exit at a
 * Recorder; run then sends one list through and returns what was recorded as one flat vector, so
 * place has to come first. Operators that act beyond the signal stream, such as Switch and Clear,
 * are also checked through the project's macros, screen and tracks. Much of the behaviour is held
 * in small tables of settings, input and expected result.
 */
#include "EngineFixture.h"
#include "TestOperators.h"

#include "beluga/lights/Clear.h"
#include "beluga/lights/ColorFilter.h"
#include "beluga/lights/KeyFilter.h"
#include "beluga/lights/Layer.h"
#include "beluga/lights/LayerFilter.h"
#include "beluga/lights/MacroFilter.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Output.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Refresh.h"
#include "beluga/lights/Switch.h"
#include "beluga/lights/Tone.h"

#include <climits>
#include <limits>

using namespace Solvane::Beluga;
using namespace Solvane::Beluga::Testing;

namespace
{
/** One operator on the project's runtime, its exit recorded. */
struct OperatorFixture : EngineFixture
{
    // Reuses the first track, or adds one, and destroys the operator placed before, so a reference
    // from an earlier call is dead afterwards. The recorder is emptied last, which drops anything
    // that placing may have sent out.
    template <typename Op>
    Op& place (std::unique_ptr<Op> op)
    {
        auto& track = project->tracks.empty() ? project->addTrack ("T") : *project->tracks.front();
        track.chain->devices.clear();
        track.chain->insert (0, std::move (op));
        track.chain->exit = out.sink();
        out.lists.clear();
        return *dynamic_cast<Op*> (track.chain->devices.front().get());
    }

    /** Runs one list through the placed operator; returns what left it (empty when nothing did). */
    std::vector<Signal> run (std::vector<Signal> signals)
    {
        out.lists.clear();
        SignalList list;
        list.signals = std::move (signals);
        // Results are read right after this call, so only operators that pass signals on at once
        // can be checked this way.
        project->tracks.front()->chain->midiEnter (std::move (list));
        std::vector<Signal> result;
        for (auto& l : out.lists)
            for (auto& s : l.signals)
                result.push_back (s);
        return result;
    }

    Signal withLayer (int layer) const
    {
        auto s = press (11);
        s.layer = layer;
        return s;
    }

    // Sets the macros carried by the signal, which are separate from the project's runtime macros.
    Signal withMacros (std::array<int, 4> macros, bool on = true) const
    {
        auto s = on ? press (11) : release (11);
        s.macros = macros;
        return s;
    }

    // The chain's exit refers to this object through sink, so it is emptied between runs and not
    // replaced.
    Recorder out;
};

std::vector<int> layersOf (const std::vector<Signal>& signals)
{
    std::vector<int> result;
    for (auto& s : signals)
        result.push_back (s.layer);
    return result;
}
} // namespace

TEST_F (OperatorFixture, KeyFilterPassesFlaggedPositionsPressedOrReleased)
{
    place (std::make_unique<KeyFilter>());
    EXPECT_TRUE (run ({ press (11), release (11) }).empty()) << "the default flags pass nothing";

    // One flag for each position from 0 to 100, hence 101.
    std::array<bool, 101> flags {};
    flags[11] = flags[100] = true;
    place (std::make_unique<KeyFilter> (flags));
    auto noPosition = press (11);
    noPosition.hasPosition = false;
    // Press 12 is the one dropped. The signal with hasPosition set to false still passes, which
    // makes four.
    const auto passed = run ({ press (11), press (12), release (11), press (100), noPosition });
    ASSERT_EQ (passed.size(), 4u);
    EXPECT_TRUE (passed[1].isOff());
    EXPECT_EQ (passed[2].position, 100);
}

TEST_F (OperatorFixture, LayerFilterRanges)
{
    struct Case
    {
        int target, range;
        std::vector<int> in, kept;
    };

    // A layer passes when its distance from the target is at most the range: target 3 with range 2
    // keeps 1 to 5, range 0 keeps only the target, and a negative range keeps nothing.
    const std::vector<Case> cases {
        { 3, 2, { 0, 1, 2, 3, 4, 5, 6 }, { 1, 2, 3, 4, 5 } },
        { 3, 0, { 2, 3, 4 }, { 3 } },
        { 0, -1, { 0 }, {} },
        // 2^32 - 1 apart: a 32-bit difference would wrap to -1 and pass.
        { INT_MIN, 200, { INT_MAX, INT_MIN + 5 }, { INT_MIN + 5 } },
    };

    for (const auto& c : cases)
    {
        place (std::make_unique<LayerFilter> (c.target, c.range));
        std::vector<Signal> in;
        for (int layer : c.in)
            in.push_back (withLayer (layer));
        EXPECT_EQ (layersOf (run (in)), c.kept) << c.target << " " << c.range;
    }
}

TEST_F (OperatorFixture, MacroFilterReadsOneMacro)
{
    // Macro values count from 1 but flags from 0, so flag 4 stands for value 5.
    std::array<bool, 100> flag4 {};
    flag4[4] = true;

    struct Case
    {
        int macro;
        std::array<int, 4> macros;
        bool on;
        bool passes;
    };

    // Each row reads macro 2, the second number of the set, so a 5 in macro 1 does not count. The
    // values 0 and 101 would index flags -1 and 100, outside the array, and have to be dropped.
    // The row with a release shows that releases are filtered by the same rule.
    const std::vector<Case> cases {
        { 2, { 1, 5, 1, 1 }, true, true },   { 2, { 1, 5, 1, 1 }, false, true }, { 2, { 5, 1, 1, 1 }, true, false },
        { 2, { 1, 4, 1, 1 }, true, false }, { 2, { 1, 6, 1, 1 }, true, false }, { 2, { 1, 0, 1, 1 }, true, false },
        { 2, { 1, 101, 1, 1 }, true, false },
    };

    for (const auto& c : cases)
    {
        place (std::make_unique<MacroFilter> (c.macro, flag4));
        EXPECT_EQ (run ({ withMacros (c.macros, c.on) }).size(), c.passes ? 1u : 0u) << c.macros[1];
    }

    // With every flag set, only the macro number can be the reason for a dropped signal.
    std::array<bool, 100> all {};
    all.fill (true);

    // A macro number outside 1..4 (only a file can hold one) must not read beside the four macros.
    for (int macro : { 0, 5, -1, INT_MAX, INT_MIN })
    {
        place (std::make_unique<MacroFilter> (macro, all));
        EXPECT_TRUE (run ({ withMacros ({ 1, 1, 1, 1 }) }).empty()) << macro;
    }
}

TEST_F (OperatorFixture, SwitchSetsTheMacroOncePerListAtARelease)
{
    auto& sw = place (std::make_unique<Switch> (3, 7));

    EXPECT_EQ (run ({ press (11), press (12) }).size(), 2u);
    EXPECT_EQ (project->runtime.macros[2], 1) << "presses never switch";

    // One release is enough to switch, even behind a press in the same list.
    const auto passed = run ({ press (11), release (12), release (13) });
    EXPECT_EQ (project->runtime.macros[2], 7);
    ASSERT_EQ (passed.size(), 3u) << "the list goes on unchanged";
    // Switch changes the project's macro, not the copies that signals already carry, so this one
    // still holds 1.
    EXPECT_EQ (passed[0].macros[2], 1);

    for (int value : { 0, 101 })
    {
        // Each round starts from 1, so that a value written in spite of lying outside 1 to 100
        // would show.
        project->runtime.macros[2] = 1;
        sw.value = value;
        run ({ release (11) });
        EXPECT_EQ (project->runtime.macros[2], 1) << value;
    }

    sw.value = 9;
    sw.target = 5;
    run ({ release (11) });
    // Macro 5 does not exist. Comparing the whole array also shows that none of the four real ones
    // was written instead.
    EXPECT_EQ (project->runtime.macros, (std::array<int, 4> { 1, 1, 1, 1 }));
}

TEST_F (OperatorFixture, RefreshRenewsOnlyFlaggedMacros)
{
    place (std::make_unique<Refresh> (std::array<bool, 4> { false, true, false, false }));
    // The project's macros differ from the signals' in all four places, so one renewed by mistake
    // would show. Only the second flag is set, and 2 becomes 20.
    project->runtime.macros = { 10, 20, 30, 40 };
    const auto passed = run ({ withMacros ({ 1, 2, 3, 4 }), withMacros ({ 1, 2, 3, 4 }, false) });
    ASSERT_EQ (passed.size(), 2u);
    EXPECT_EQ (passed[0].macros, (std::array<int, 4> { 1, 20, 3, 4 }));
    EXPECT_EQ (passed[1].macros, (std::array<int, 4> { 1, 20, 3, 4 }));
}

TEST_F (OperatorFixture, OutputRetargetsThroughTheLookup)
{
    place (std::make_unique<Output> (-1));
    // Needs neither environment nor scheduler, since only its address is compared.
    LightOutput other (nullptr, nullptr);
    auto s = press (11);
    s.output = &other;
    EXPECT_EQ (run ({ s })[0].output, &project->output);

    project->runtime.outputLookup = [] (int) -> LightOutput* { return nullptr; };
    EXPECT_EQ (run ({ s })[0].output, &other) << "a null answer leaves the signal";
}

TEST_F (OperatorFixture, ClearModes)
{
    struct Case
    {
        ClearType mode;
        bool release;
        bool lightsCleared;
        bool multisReset;
    };

    // A row gives the mode, whether the list holds a release, and the two expected effects. The
    // first row shows that presses alone do not clear lights. A mode outside the named ones, here
    // 7, acts like Lights.
    const std::vector<Case> cases {
        { ClearType::Lights, false, false, false }, { ClearType::Lights, true, true, false },
        { ClearType::Multi, true, false, true },    { ClearType::Both, true, true, true },
        { (ClearType) 7, true, true, false },
    };

    // Belongs to no track, so the reset has to reach it by another way than the project's chains.
    Multi multi;

    for (const auto& c : cases)
    {
        // The operator is placed before the other track is added: in an empty project that track
        // would otherwise come first, and place and run both work on the first track.
        auto& clear = place (std::make_unique<Clear> (c.mode));
        juce::ignoreUnused (clear);

        // A lit pixel on the output and a second track whose chain records stops.
        std::vector<std::string> log;
        auto& other = project->addTrack ("other");
        other.chain->insert (0, std::make_unique<TagOperator> ("other", log));
        project->output.getScreen().pixels[22].midiEnter (press (22));
        // The snapshot makes the lit pixel part of last. The messages are dropped afterwards, so
        // that only those caused by Clear are counted.
        project->output.getScreen().snapshotAndEmit();
        multi.currentChain = 1;
        env.sent.clear();

        const auto passed = run ({ press (11), c.release ? release (12) : press (12) });

        EXPECT_EQ (passed.size(), 2u);
        EXPECT_EQ (! log.empty(), c.lightsCleared) << (int) c.mode;
        EXPECT_EQ (project->output.getScreen().last[22].isOff(), c.lightsCleared) << (int) c.mode;
        EXPECT_EQ (env.sent.size(), c.lightsCleared ? 1u : 0u) << "cleared lights are reported at once";
        EXPECT_EQ (multi.currentChain, c.multisReset ? -1 : 1) << (int) c.mode;

        // Removes the track while the log handed to its operator still exists. Clearing the screen
        // then puts out the pixel in the rows where Clear left it lit.
        project->tracks.pop_back();
        project->output.getScreen().clear();
    }
}

TEST_F (OperatorFixture, PaintColoursPressesOnly)
{
    place (std::make_unique<Paint> (Color (63, 0, 0)));
    const auto passed = run ({ press (11), release (12) });
    EXPECT_EQ (passed[0].color, Color (63, 0, 0));
    // A release is known by its black colour, so painting it would turn it into a press.
    EXPECT_TRUE (passed[1].isOff());

    place (std::make_unique<Paint> (Color (0, 0, 0)));
    EXPECT_TRUE (run ({ press (11) })[0].isOff()) << "black paint turns a press into a release";
}

TEST_F (OperatorFixture, ToneCases)
{
    struct Case
    {
        double hue, satHigh, satLow, valHigh, valLow;
        Color in, expected;
    };

    // With high 1 and low 0 a component stays as it is. Turning red by -120 degrees wraps to 240,
    // which is blue. A satHigh of 0 removes the saturation but keeps the value, so { 10, 20, 30 }
    // becomes grey at its largest channel, 30. With both value limits at 0.5, 63 becomes 31.5 and
    // rounds to 32.
    const std::vector<Case> cases {
        { 0, 1, 0, 1, 0, { 63, 0, 0 }, { 63, 0, 0 } },
        { 0, 1, 0, 1, 0, { 10, 20, 30 }, { 10, 20, 30 } },
        { 120, 1, 0, 1, 0, { 63, 0, 0 }, { 0, 63, 0 } },
        { -120, 1, 0, 1, 0, { 63, 0, 0 }, { 0, 0, 63 } },
        { 0, 0, 0, 1, 0, { 10, 20, 30 }, { 30, 30, 30 } },
        { 0, 1, 0, 0.5, 0.5, { 63, 0, 0 }, { 32, 0, 0 } },
        { 0, 1, 0, 0, 0, { 63, 0, 0 }, { 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        place (std::make_unique<Tone> (c.hue, c.satHigh, c.satLow, c.valHigh, c.valLow));
        const auto passed = run ({ press (11, c.in), release (12) });

        // A press toned down to black stays in the list as a release, so the count remains two.
        if (c.expected.isOff())
        {
            ASSERT_EQ (passed.size(), 2u);
            EXPECT_TRUE (passed[0].isOff()) << c.hue;
            continue;
        }

        ASSERT_EQ (passed.size(), 2u);
        EXPECT_EQ (passed[0].color, c.expected) << c.hue << " " << (int) c.in.r << "," << (int) c.in.g << "," << (int) c.in.b;
        EXPECT_TRUE (passed[1].isOff());
    }

    // Settings no editor offers (a file can hold them) still give a colour, without undefined behaviour.
    for (double extreme : { 1e300, -1e300, std::nan (""), std::numeric_limits<double>::infinity() })
    {
        place (std::make_unique<Tone> (extreme, extreme, -extreme, extreme, extreme));
        // Only the count is checked, as no particular colour is laid down for such settings.
        EXPECT_EQ (run ({ press (11, { 5, 9, 1 }) }).size(), 1u) << extreme;
    }
}

TEST_F (OperatorFixture, ColorFilterCases)
{
    struct Case
    {
        double hue, hueT;
        Color in;
        bool passes;
    };

    // Saturation and value must be within 0.05 of full: { 63, 1, 1 } has saturation 62 / 63 = 0.98
    // and passes, white has 0 and fails. { 63, 5, 0 } lies near 4.8 degrees, about 14.8 from 350
    // across zero. A tolerance of 0.1 takes it and 0.05 does not, so the tolerance is no share of
    // the full circle, where 0.05 would be 18 degrees. Black passes although its value is 0, which
    // lets releases through.
    const std::vector<Case> cases {
        { 0, 0.05, { 63, 0, 0 }, true },  { 0, 0.05, { 63, 1, 1 }, true },  { 0, 0.05, { 63, 63, 63 }, false },
        { 0, 0.05, { 0, 63, 0 }, false }, { 350, 0.1, { 63, 5, 0 }, true }, { 350, 0.05, { 63, 5, 0 }, false },
        { 0, 0.05, { 0, 0, 0 }, true },
    };

    for (const auto& c : cases)
    {
        place (std::make_unique<ColorFilter> (c.hue, 1.0, 1.0, c.hueT, 0.05, 0.05));
        auto s = press (11, c.in);
        EXPECT_EQ (run ({ s }).size(), c.passes ? 1u : 0u) << c.hue << " " << (int) c.in.g;
    }
}

TEST_F (OperatorFixture, LayerSetsLayerBlendingAndAValidRange)
{
    struct Case
    {
        int range;
        int expectedRange;
    };

    // Ranges from 1 to 200 are taken over; 0 and 300 lie outside and leave the signal's own 123.
    for (const auto& c : std::vector<Case> { { 0, 123 }, { 300, 123 }, { 1, 1 }, { 200, 200 }, { 50, 50 } })
    {
        place (std::make_unique<Layer> (4, BlendingType::Screen, c.range));
        // A release has to get the layer too: a pixel clears only the layer that the release
        // names, so the light would otherwise stay on.
        auto s = release (11);
        s.range = 123;
        const auto passed = run ({ s });
        ASSERT_EQ (passed.size(), 1u);
        EXPECT_EQ (passed[0].layer, 4);
        EXPECT_EQ (passed[0].blending, BlendingType::Screen);
        EXPECT_EQ (passed[0].range, c.expectedRange) << c.range;
    }
}

TEST_F (OperatorFixture, ClonesCopyParameters)
{
    std::array<bool, 101> flags {};
    flags[7] = true;
    const KeyFilter keys (flags);
    // Casting to a reference throws std::bad_cast if clone returns another type, which fails the
    // test.
    EXPECT_TRUE (dynamic_cast<KeyFilter&> (*keys.clone (PurposeType::Duplicate)).filter[7]);

    Tone tone (1, 2, 3, 4, 5);
    tone.enabled = false;
    // The copy is kept in a variable because t refers into it. Parameters beyond the usual 0 to 1
    // are copied as they are, and so is the enabled flag.
    const auto toneCopy = tone.clone (PurposeType::Clipboard);
    auto& t = dynamic_cast<Tone&> (*toneCopy);
    EXPECT_EQ (t.valLow, 5.0);
    EXPECT_FALSE (t.enabled);
    EXPECT_EQ (t.typeId, "tone");
    EXPECT_EQ (t.displayName, "Tone");

    const Layer layer (3, BlendingType::Mask, 9);
    const auto layerCopy = layer.clone (PurposeType::Duplicate);
    auto& l = dynamic_cast<Layer&> (*layerCopy);
    EXPECT_EQ (l.blending, BlendingType::Mask);
    EXPECT_EQ (l.range, 9);
}
