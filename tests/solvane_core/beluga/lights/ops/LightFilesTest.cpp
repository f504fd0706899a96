/*
 * Checks how operators, chains, tracks and whole projects are turned into file text and read back.
 * The round-trip tests write an object, parse the text, rebuild the object and compare its second
 * writing with the first. The reading tests start from handwritten JSON and separate three
 * outcomes: a missing key takes a default, some out-of-range values are replaced, and others
 * refuse the object with a message. For projects and tracks, a refusal must leave the existing
 * target as it was, so those tests fill the target before applying the file.
 */
#include "LightOpsFixture.h"

#include "beluga/lights/Copy.h"
#include "beluga/lights/Delay.h"
#include "beluga/lights/Fade.h"
#include "beluga/lights/Hold.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/Loop.h"
#include "beluga/lights/Move.h"
#include "beluga/lights/Pattern.h"
#include "beluga/lights/Project.h"

namespace Solvane::Beluga::Testing
{
namespace
{
// Goes straight to JUCE's parser, without the checks that parseFileText makes on the text first.
juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String (text));
}

// Two devices count as equal in these tests when their file texts match, which avoids a comparison
// for every operator type.
juce::String textOf (const Device& device)
{
    return toFileText (serializeDevice (&device));
}

// No environment is passed, and the manual clock means time moves only when a test advances it.
std::unique_ptr<Project> steppedProject()
{
    return std::make_unique<Project> (nullptr, std::make_unique<ManualLightClock>());
}

// The file table: type id and display name of every operator, in the table's order.
const struct
{
    const char* typeId;
    // The factory looks devices up by this name, while the file stores the type id.
    const char* displayName;
} fileTable[] = {
    { "paint", "Paint" },       { "tone", "Tone" },       { "colorfilter", "Color Filter" }, { "move", "Move" },
    { "flip", "Flip" },         { "rotate", "Rotate" },   { "keyfilter", "Key Filter" },     { "layerfilter", "Layer Filter" },
    { "macrofilter", "Macro Filter" }, { "layer", "Layer" }, { "switch", "Switch" },          { "refresh", "Refresh" },
    { "output", "Output" },     { "clear", "Clear" },     { "delay", "Delay" },              { "loop", "Loop" },
    { "hold", "Hold" },         { "copy", "Copy" },       { "pattern", "Pattern" },          { "fade", "Fade" },
    { "group", "Group" },       { "multi", "Multi" },     { "choke", "Choke" },              { "preview", "Preview" },
};

TEST (LightFiles, TheFactoryMakesAll24AndEachReadsBackEqual)
{
    // Ties the factory's list to the size of the table above, so an operator added to the list
    // without a row here fails the test.
    ASSERT_EQ (deviceDisplayNames().size(), 24);
    for (const auto& row : fileTable)
    {
        auto device = makeDeviceByName (row.displayName);
        ASSERT_NE (device, nullptr) << row.displayName;
        EXPECT_EQ (device->typeId, row.typeId);
        EXPECT_EQ (device->displayName, row.displayName);
        // Both flags are set against their defaults, so a flag lost on the way through the file
        // would come back different.
        device->collapsed = true;
        device->enabled = false;

        const auto written = serializeDevice (device.get());
        EXPECT_EQ (written["type"].toString(), row.typeId);
        juce::String error;
        auto back = deserializeDevice (parseFileText (toFileText (written)), error);
        ASSERT_NE (back, nullptr) << row.displayName << ": " << error;
        EXPECT_EQ (textOf (*back), textOf (*device)) << row.displayName;
        EXPECT_FALSE (back->enabled);
        EXPECT_TRUE (back->collapsed);
    }
    // The type id is not accepted in place of the display name, not even when only the capital
    // letter differs.
    EXPECT_EQ (makeDeviceByName ("paint"), nullptr);
    EXPECT_EQ (makeDeviceByName ("Nothing"), nullptr);
}

TEST (LightFiles, ChangedParametersReadBackEqual)
{
    std::vector<std::unique_ptr<Device>> devices;
    devices.push_back (std::make_unique<Move> (Offset { -3, 4, true, 2, 7 }, GridType::Square, true));
    devices.push_back (std::make_unique<Delay> (Time { 3, false, 1234 }, 0.25));
    devices.push_back (std::make_unique<Loop> (Time { 8, true, 77 }, 3.5, 17, true));
    devices.push_back (std::make_unique<Hold> (Time { 0, true, 30000 }, 0.01, HoldType::Minimum, true));
    devices.push_back (std::make_unique<Copy> (Time { 2, true, 4999 }, 1.5, -1.25, true, true, true, CopyType::RandLoop, GridType::Square, true,
                                               std::vector<Offset> { { 1, 2 }, { 0, 0, true, 3, 4 } }, std::vector<int> { -150, 150 }));
    // The frames differ on purpose: the second lights position 100, the last entry of a screen,
    // and the third has its own time, so a mix-up of frames would show in the text.
    std::vector<Frame> frames (3);
    frames[1].screen[100] = Color (1, 2, 3);
    frames[2].time = Time { 9, false, 25 };
    devices.push_back (std::make_unique<Pattern> (128, 0.5, 2.0, true, frames, PlaybackType::Loop, true, 100, true));
    // Three colours leave two gaps, hence three positions but two fade types.
    devices.push_back (std::make_unique<Fade> (Time { 1, false, 3 }, 2.0, FadePlaybackType::Loop,
                                               std::vector<Color> { Color (1, 2, 3), Color (4, 5, 6), Color (7, 8, 9) },
                                               std::vector<double> { 0.0, 0.123456789, 1.0 }, std::vector<FadeType> { 6, 2 }));
    for (const auto& device : devices)
    {
        juce::String error;
        auto back = deserializeDevice (parseFileText (textOf (*device)), error);
        ASSERT_NE (back, nullptr) << device->displayName << ": " << error;
        EXPECT_EQ (textOf (*back), textOf (*device));
    }
}

TEST (LightFiles, ContainersNestedThreeDeepReadBackEqual)
{
    // Built from text: a Group holding a Multi holding a Choke holding a Delay.
    const auto text = R"([{"type": "group", "chains": [[{"type": "multi", "mode": 2, "preprocess": [{"type": "paint", "color": 4144959}],
        "chains": [[{"type": "choke", "target": 3, "chain": [{"type": "delay", "gate": 2.5}]}], []]}], [{"type": "flip", "mode": 3}]]}])";
    juce::String error;
    auto chain = deserializeChain (parseFileText (text), error);
    ASSERT_TRUE (error.isEmpty()) << error;
    ASSERT_EQ (chain->devices.size(), 1u);
    // The handwritten text leaves out keys that have defaults, so it cannot be compared with the
    // output directly. The first writing fills them in and becomes the reference for the second.
    const auto written = toFileText (serializeChain (chain.get()));
    // The gate belongs to the innermost Delay, so finding it shows that the reading went down
    // through all three containers.
    EXPECT_TRUE (written.contains ("\"gate\": 2.5"));
    EXPECT_EQ (toFileText (serializeChain (deserializeChain (parseFileText (written)).get())), written);
}

TEST (LightFiles, ReadingRules)
{
    {
        juce::String error;
        auto delay = deserializeDevice (json (R"({"type": "delay"})"), error);
        ASSERT_NE (delay, nullptr) << error;
        auto& d = static_cast<Delay&> (*delay);
        // Missing keys take the defaults (a zero gate and free time would repeat at once).
        EXPECT_DOUBLE_EQ (d.gate, 1.0);
        EXPECT_TRUE (d.time.mode);
        EXPECT_EQ (d.time.step, 5);
        EXPECT_EQ (d.time.free, 1000);
        EXPECT_TRUE (d.enabled);
        EXPECT_FALSE (d.collapsed);
    }
    {
        // Step 12 is outside 0..9 and is replaced by 5, while the free time beside it keeps the
        // value from the file.
        auto loop = deserializeDevice (json (R"({"type": "loop", "rate": {"mode": true, "step": 12, "free": 5}})"));
        ASSERT_NE (loop, nullptr);
        EXPECT_EQ (static_cast<Loop&> (*loop).rate.step, 5);
        EXPECT_EQ (static_cast<Loop&> (*loop).rate.free, 5);
        auto hold = deserializeDevice (json (R"({"type": "hold", "time": {"step": -1}})"));
        EXPECT_EQ (static_cast<Hold&> (*hold).time.step, 5);
    }
    {
        // Each coordinate is mended by itself: x 12 falls back to 0 and ax 10 to 5, but y -3 and
        // ay 4 are in range and stay.
        auto move = deserializeDevice (json (R"({"type": "move", "offset": {"x": 12, "y": -3, "abs": true, "ax": 10, "ay": 4}})"));
        ASSERT_NE (move, nullptr);
        const auto& o = static_cast<Move&> (*move).offset;
        EXPECT_EQ (o.x, 0);
        EXPECT_EQ (o.y, -3);
        EXPECT_TRUE (o.abs);
        EXPECT_EQ (o.ax, 5);
        EXPECT_EQ (o.ay, 4);
    }
    {
        auto fade = deserializeDevice (json (R"({"type": "fade", "colors": [8323072, 4194304], "positions": [0, 1], "types": [0]})"));
        ASSERT_NE (fade, nullptr);
        // Only the low six bits of each component survive: 8323072 has red 127, which becomes 63,
        // and 4194304 has red 64, which becomes 0. This is not a clamp, which would give 63 for
        // both.
        EXPECT_EQ (static_cast<Fade&> (*fade).colors[0], Color (63, 0, 0));
        EXPECT_EQ (static_cast<Fade&> (*fade).colors[1], Color (0, 0, 0));
    }
    {
        // An empty frame list is not kept empty; the pattern gets one dark frame with the default
        // time.
        auto pattern = deserializeDevice (json (R"({"type": "pattern", "frames": []})"));
        ASSERT_NE (pattern, nullptr);
        const auto& frames = static_cast<Pattern&> (*pattern).frames;
        ASSERT_EQ (frames.size(), 1u);
        for (const auto& c : frames[0].screen)
            EXPECT_TRUE (c.isOff());
        EXPECT_EQ (frames[0].time.step, 5);
    }
    {
        juce::String longScreen = "[";
        // Builds 120 entries with 63 at index 100 and 1 in each entry after it. The surplus must
        // be ignored, and 63 read as a packed colour is pure blue at 63.
        for (int i = 0; i < 120; ++i)
            longScreen << (i == 0 ? "" : ", ") << (i == 100 ? 63 : (i >= 101 ? 1 : 0));
        longScreen << "]";
        auto pattern = deserializeDevice (json (("{\"type\": \"pattern\", \"frames\": [{\"screen\": " + longScreen + "}]}").toRawUTF8()));
        ASSERT_NE (pattern, nullptr);
        EXPECT_EQ (static_cast<Pattern&> (*pattern).frames[0].screen[100], Color (0, 0, 63));
    }
    {
        // An unknown type between two operators is skipped; the two are linked to each other.
        auto chain = deserializeChain (json (R"([{"type": "move"}, {"type": "sparkle"}, 5, {"type": "flip"}])"));
        ASSERT_EQ (chain->devices.size(), 2u);
        EXPECT_EQ (chain->devices[0]->typeId, "move");
        EXPECT_EQ (chain->devices[1]->typeId, "flip");
        // The index counts the devices that were kept, not the entries in the file, where the flip
        // stood at place 3.
        EXPECT_EQ (chain->devices[1]->index, 1);
        // A set exit shows that the first device has been connected onwards and not merely stored.
        EXPECT_TRUE ((bool) chain->devices[0]->exit);
    }
}

TEST (LightFiles, FilterListsReadTheirFirstEntries)
{
    // Each pair holds the number of flags in the file and the number expected to be set. Five
    // flags are padded with false up to 101 entries, and 120 flags are cut down to 101.
    for (const auto& row : { std::pair<int, int> { 5, 5 }, { 120, 101 } })
    {
        juce::String flags = "[";
        for (int i = 0; i < row.first; ++i)
            flags << (i == 0 ? "" : ", ") << "true";
        flags << "]";
        auto filter = deserializeDevice (json (("{\"type\": \"keyfilter\", \"filter\": " + flags + "}").toRawUTF8()));
        ASSERT_NE (filter, nullptr);
        const auto written = serializeDevice (filter.get())["filter"];
        ASSERT_EQ (written.size(), 101);
        int set = 0;
        for (int i = 0; i < written.size(); ++i)
            set += (bool) written[i] ? 1 : 0;
        EXPECT_EQ (set, row.second);
        // The count alone would also pass if the flags had shifted, so the last expected one is
        // checked by place: entry 4 in the short list, entry 100 in the long one.
        EXPECT_TRUE ((bool) written[row.second - 1]);
    }
}

// A refused operator comes back as null, with a message that starts with its display name and the
// key. For nested values the inner key is named, such as "free" inside "time", and the checks on
// Fade's lists are all reported under "colors".
TEST (LightFiles, RefusedValuesNameTheOperatorAndKey)
{
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        { R"({"type": "delay", "gate": 1e999})", "Delay: \"gate\" is not a finite number" },
        { R"({"type": "delay", "gate": 0})", "Delay: \"gate\" 0 lies outside" },
        { R"({"type": "loop", "repeats": 100000})", "Loop: \"repeats\"" },
        { R"({"type": "hold", "time": {"free": 2147483647}})", "Hold: \"free\"" },
        { R"({"type": "hold", "time": {"free": 0}})", "Hold: \"free\"" },
        { R"({"type": "copy", "angles": [180]})", "Copy: \"angles\" 180 lies outside -150..150" },
        { R"({"type": "copy", "pinch": -1e999})", "Copy: \"pinch\"" },
        { R"({"type": "copy", "time": {"mode": false, "free": 6000}})", "Copy: \"free\"" },
        { R"({"type": "pattern", "gate": -0.5})", "Pattern: \"gate\"" },
        { R"({"type": "pattern", "rootKey": 101})", "Pattern: \"rootKey\"" },
        { R"({"type": "fade", "colors": [1], "positions": [0], "types": []})", "Fade: \"colors\" needs at least two colours" },
        { R"({"type": "fade", "positions": [1, 0]})", "Fade: \"colors\" positions must ascend" },
        { R"({"type": "fade", "types": [0, 0]})", "Fade: \"colors\" needs one type per gap" },
        { R"({"type": "move", "grid": 2})", "Move: \"grid\"" },
        { R"({"type": "flip", "mode": 4})", "Flip: \"mode\"" },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_EQ (deserializeDevice (json (c.json), error), nullptr) << c.json;
        // Only part of the message is compared, so the wording after the key may change for the
        // shorter entries of the table.
        EXPECT_TRUE (error.contains (c.message)) << c.json << " -> " << error;
    }

    juce::String offsets = "[";
    // The entries are empty objects, so the length of the list is what gets refused, as the count
    // in the message confirms.
    for (int i = 0; i < 1025; ++i)
        offsets << (i == 0 ? "" : ", ") << "{}";
    offsets << "]";
    juce::String error;
    EXPECT_EQ (deserializeDevice (json (("{\"type\": \"copy\", \"offsets\": " + offsets + "}").toRawUTF8()), error), nullptr);
    EXPECT_TRUE (error.contains ("Copy: \"offsets\" holds 1025 entries")) << error;
}

TEST (LightFiles, NestingBeyondTheLimitIsRefused)
{
    // Wraps an empty chain in the given number of groups; a depth of 1 gives a chain with one
    // group that holds one empty chain.
    const auto nested = [] (int depth)
    {
        juce::String text = "[]";
        for (int i = 0; i < depth; ++i)
            text = "[{\"type\": \"group\", \"chains\": [" + text + "]}]";
        return text;
    };
    juce::String error;
    auto fine = deserializeChain (parseFileText (nested (20)), error);
    EXPECT_TRUE (error.isEmpty()) << error;
    EXPECT_EQ (fine->devices.size(), 1u);

    auto deep = deserializeChain (parseFileText (nested (40)), error);
    EXPECT_TRUE (error.contains ("nests deeper than 32")) << error;
    // Unlike a refused device, a refused chain is returned as an object, only without devices.
    EXPECT_TRUE (deep->devices.empty());

    // Multis write an empty preprocess chain at every level: the refusal names the list that nests
    // and the innermost container, not the whole way down.
    struct Case
    {
        const char* type;
        const char* extra;
        const char* named;
    };
    for (const auto& c : { Case { "multi", "\"preprocess\": [], ", "Multi: \"chains\" nests deeper than 32" },
                           Case { "group", "", "Group: \"chains\" nests deeper than 32" } })
    {
        SCOPED_TRACE (c.type);
        juce::String text = "[]";
        for (int i = 0; i < 40; ++i)
            text = juce::String ("[{\"type\": \"") + c.type + "\", " + c.extra + "\"chains\": [" + text + "]}]";
        // The message from the previous refusal is cleared, so the checks below can only pass on
        // text written by this call.
        error = {};
        deserializeChain (parseFileText (text), error);
        EXPECT_TRUE (error.startsWith (c.named)) << error;
        // Messages join the steps of a path with a comma and a space, as in "Track 1, Fade:", so
        // its absence means that a single container is named.
        EXPECT_FALSE (error.contains (", ")) << error;
        EXPECT_FALSE (error.contains ("preprocess")) << error;
    }

    // Malformed UTF-8 made JUCE's text walk past the end of the bytes.
    const char broken[] = "{\"type\": \"preview\", \"collapsed\"af:l se\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xdf\xff\xff\xff\r\xff}";
    // The size leaves out the terminating zero that the compiler appends to the literal.
    EXPECT_TRUE (parseFileData (broken, sizeof (broken) - 1).isVoid());
    // The three leading bytes are the UTF-8 byte order mark. It is skipped on reading, although
    // files are written without one.
    const char marked[] = "\xef\xbb\xbf{\"type\": \"preview\"}";
    EXPECT_EQ (parseFileData (marked, sizeof (marked) - 1)["type"].toString(), "preview");

    // Integer parts past 64 bits overflowed in the parser; long fractions and exponents are fine.
    EXPECT_TRUE (parseFileText (R"({"type": "delay", "gate": 6666666666666666666666})").isVoid());
    EXPECT_TRUE (parseFileText (R"({"type": "delay", "gate": -1111111111111111111.5})").isVoid());
    EXPECT_DOUBLE_EQ ((double) parseFileText (R"({"gate": 1.0000000000000000000001})")["gate"], 1.0);
    // The long run of digits is in the exponent and amounts to -1, so the value is 2 divided by
    // 10.
    EXPECT_DOUBLE_EQ ((double) parseFileText (R"({"gate": 2e-0000000000000000000001})")["gate"], 0.2);
    // Digits inside quotes are text, so a long run of them must not trigger the refusal meant for
    // numbers.
    EXPECT_EQ (parseFileText (R"({"name": "12345678901234567890123"})")["name"].toString(), "12345678901234567890123");

    // So deep that the JSON parser itself would run out of stack: refused before parsing.
    juce::String brackets = juce::String::repeatedString ("[", 200000);
    EXPECT_TRUE (parseFileText (brackets).isVoid());
}

// The tempo is clamped, so 5 becomes 20 and 1500 becomes 999, and a missing one reads as 120. A
// macro that is missing or outside its range keeps the project's current value: from 0, 50, 101
// only the 50 is taken.
TEST (LightFiles, ProjectReadingRules)
{
    const struct
    {
        const char* json;
        int bpm;
        std::array<int, 4> macros;
        std::vector<juce::String> tracks;
    } cases[] = {
        { R"({"bpm": 5})", 20, { 7, 7, 7, 7 }, { "New Track" } },
        { R"({"bpm": 1500})", 999, { 7, 7, 7, 7 }, { "New Track" } },
        { R"({})", 120, { 7, 7, 7, 7 }, { "New Track" } },
        { R"({"macros": [0, 50, 101]})", 120, { 7, 50, 7, 7 }, { "New Track" } },
        { R"({"tracks": [{"name": "A", "chain": [{"type": "delay"}]}, 5, {"enabled": false}]})", 120, { 7, 7, 7, 7 }, { "A", "Track", "Track" } },
    };
    for (const auto& c : cases)
    {
        auto project = steppedProject();
        // The sevens make a macro that was left alone distinguishable from one set by the file.
        project->runtime.macros = { 7, 7, 7, 7 };
        // This track must be gone afterwards in every case: a file without tracks yields a single
        // "New Track", and entries without a name, even a bare number, become "Track".
        project->addTrack ("Old");
        juce::String error;
        ASSERT_TRUE (applyProject (json (c.json), *project, error)) << c.json << error;
        EXPECT_EQ (project->runtime.bpm, c.bpm) << c.json;
        EXPECT_EQ (project->runtime.macros, c.macros) << c.json;
        std::vector<juce::String> names;
        for (const auto& t : project->tracks)
            names.push_back (t->name);
        EXPECT_EQ (names, c.tracks) << c.json;
    }
}

TEST (LightFiles, ARefusedProjectChangesNothing)
{
    // The first text puts a valid tempo before the bad gate, so a reader that applied values as it
    // went would already have changed the tempo when it met the refusal. The last one is valid
    // JSON but not an object.
    for (const char* text : { R"({"bpm": 200, "tracks": [{"name": "A", "chain": [{"type": "fade", "gate": 1e999}]}]})",
                              R"({"bpm": 1e999})", R"({"macros": [1e999]})", R"([1, 2])" })
    {
        auto project = steppedProject();
        auto& old = project->addTrack ("Old");
        old.chain->insert (0, std::make_unique<Delay>());
        juce::String error;
        EXPECT_FALSE (applyProject (json (text), *project, error)) << text;
        EXPECT_TRUE (error.isNotEmpty());
        ASSERT_EQ (project->tracks.size(), 1u);
        EXPECT_EQ (project->tracks[0]->name, "Old");
        EXPECT_EQ (project->tracks[0]->chain->devices.size(), 1u);
        // Still the tempo of a new project, not the 200 that the first text asks for.
        EXPECT_EQ (project->runtime.bpm, 120);
    }

    auto project = steppedProject();
    juce::String error;
    applyProject (json (R"({"bpm": 200, "tracks": [{"name": "A", "chain": [{"type": "fade", "gate": 1e999}]}]})"), *project, error);
    // Tracks are numbered from 1 in messages, and the track comes before the operator that was
    // refused.
    EXPECT_TRUE (error.contains ("Track 1, Fade: \"gate\"")) << error;
}

TEST (LightFiles, TracksAreRebuiltOrLeftAlone)
{
    auto project = steppedProject();
    auto& track = project->addTrack ("Mine");
    track.chain->insert (0, std::make_unique<Delay>());
    juce::String error;
    // The name in this file is valid, yet it must not be applied either, because the chain beside
    // it is refused.
    EXPECT_FALSE (applyTrackToVarTarget (json (R"({"name": "X", "chain": [{"type": "loop", "repeats": 0}]})"), &track, error));
    EXPECT_TRUE (error.contains ("Loop: \"repeats\""));
    EXPECT_EQ (track.name, "Mine");
    ASSERT_EQ (track.chain->devices.size(), 1u);

    EXPECT_TRUE (applyTrackToVarTarget (json (R"({"chain": [{"type": "move"}, {"type": "loop"}]})"), &track, error));
    // The file has no name this time, so the track keeps its own while its chain is replaced.
    EXPECT_EQ (track.name, "Mine");
    ASSERT_EQ (track.chain->devices.size(), 2u);
    // The rebuilt devices must point to the runtime of the project that owns the track, not to one
    // used while reading.
    EXPECT_EQ (track.chain->devices[1]->runtime, &project->runtime);
    EXPECT_EQ (track.chain->devices[1]->index, 1);
}

TEST (LightFiles, FileTextHasCrLfAndNoByteOrderMark)
{
    auto project = steppedProject();
    project->addTrack ("One").chain->insert (0, std::make_unique<Fade>());
    const auto text = toFileText (serializeProject (project.get()));
    EXPECT_TRUE (text.contains ("\r\n"));
    // Once every CR LF pair is removed, a line feed that remains would have been written without
    // its carriage return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ASSERT_GT (bytes.getSize(), 3u);
    // The cast matters because char may be signed, in which case the byte 0xef would compare as a
    // negative number and the check would pass wrongly.
    EXPECT_NE ((unsigned char) bytes[0], 0xef);
    EXPECT_EQ (text.substring (0, 1), "{");

    auto again = steppedProject();
    juce::String error;
    ASSERT_TRUE (applyProject (parseFileText (text), *again, error)) << error;
    // Reading into a fresh project and writing again must give the identical text, line ends
    // included.
    EXPECT_EQ (toFileText (serializeProject (again.get())), text);
    // Keys in the table's order.
    EXPECT_LT (text.indexOf ("\"bpm\""), text.indexOf ("\"macros\""));
    EXPECT_LT (text.indexOf ("\"macros\""), text.indexOf ("\"tracks\""));
    EXPECT_LT (text.indexOf ("\"type\""), text.indexOf ("\"collapsed\""));
}
} // namespace
} // namespace Solvane::Beluga::Testing
