/*
 * Checks the built-in presets against fixed tables, then takes layouts through their JSON text and
 * back. createPreset() yields a filled layout of pads, top buttons (modes) and side buttons
 * (funcs), exportToFile() and toJson() write it, and importFromFile() and fromJson() read it into
 * another object, where sameLayout() compares the two. Reading is all or nothing: a text with one
 * bad field must leave the target as it was and give a reason that names the field. Tests that
 * touch the disk work in their own TempDir.
 */
#include "beluga/BelugaDataAdapter.h"
#include "beluga/BelugaPresets.h"
#include "beluga/CustomModeV010000.h"
#include "beluga/FactoryMode2V010000.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Beluga;

namespace
{
// Pad 43 of preset 3 has octave 3 and semitone 11, so its note is 12 * 3 + 11 = 47.
int noteNumber (const PadData& d) { return 12 * d.octaves + d.note; }

// createTempFile() only picks a free name, so the constructor makes the folder. The destructor
// removes it with its contents, also when a failed ASSERT leaves the test early.
struct TempDir
{
    TempDir() { dir.createDirectory(); }
    ~TempDir() { dir.deleteRecursively(); }
    juce::File file (const juce::String& name) const { return dir.getChildFile (name); }
    juce::File dir = juce::File::createTempFile ("beluga-presets");
};

// Compares the three arrays only; the default channel is not part of it.
bool sameLayout (const BelugaDataAdapter& a, const BelugaDataAdapter& b)
{
    return a.pads == b.pads && a.modes == b.modes && a.funcs == b.funcs;
}

/** A preset file of one pad object (pad 0), the rest of the layout left as it is. */
juce::String onePad (const juce::String& fields)
{
    return "{ \"pads\": [ { " + fields + " } ] }";
}
} // namespace

TEST (BelugaPresets, SelectorNamesChannelsAndTopButtons)
{
    const struct
    {
        const char* name;
        int channel;
        int functions[4];
    } expected[] {
        { "Custom Mode", 0, { 0, 0, 0, 0 } },    { "Factory Mode 1", 10, { 0, 0, 0, 0 } }, { "Factory Mode 2", 1, { 1, 1, 1, 1 } },
        { "Factory Mode 3", 1, { 0, 0, 0, 0 } }, { "Bongo Mode", 1, { 1, 1, 1, 1 } },      { "Bass Performer", 1, { 1, 1, 1, 1 } },
        { "Beats Glitcher", 1, { 1, 1, 1, 1 } }, { "Logic Keys", 1, { 0, 0, 1, 1 } },      { "Logic Drum Grid", 1, { 0, 0, 1, 1 } },
    };

    // The loop below indexes nine rows and names, so a different count has to stop the test here.
    ASSERT_EQ (presetNames().size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        const auto& e = expected[i];
        EXPECT_EQ (presetNames()[i], e.name);
        auto preset = createPreset (i);
        EXPECT_EQ (preset->getDefaultChannel(), e.channel) << e.name;

        for (int m = 0; m < 4; ++m)
        {
            EXPECT_TRUE (preset->modes[(size_t) m].enabled) << e.name;
            EXPECT_EQ (preset->modes[(size_t) m].group, m < 2 ? 1 : 2) << e.name;
            EXPECT_EQ (preset->modes[(size_t) m].function, e.functions[m]) << e.name << " mode " << m;
        }
    }
}

TEST (BelugaPresets, BuiltInNotesAndColours)
{
    const struct
    {
        int preset, pad, type, note;
        juce::uint32 colour;
    } cases[] {
        { 1, 0, 8, 48, 0xFFFF80C0 },  { 1, 63, 8, 111, 0xFF50B0FF }, { 1, 7, 8, 55, 0xFF90FF90 }, { 1, 56, 8, 104, 0xFFFFFF55 },
        { 2, 8, 8, 60, 0xFFB0B0B0 },  { 2, 0, 8, 61, 0xFFC000C0 },   { 2, 63, 0, 0, 0xFF333333 }, { 2, 50, 0, 0, 0xFF333333 },
        { 3, 56, 8, 36, 0xFF333333 }, { 3, 43, 8, 47, 0xFF333333 },  { 3, 4, 8, 96, 0xFF333333 },
        { 4, 0, 8, 50, 0xFFD0A0F0 },  { 4, 27, 8, 47, 0xFF80D0FF }, { 4, 19, 8, 45, 0xFF00D8D8 },  { 4, 60, 8, 38, 0xFFFF4040 }, { 4, 63, 8, 39, 0xFFFFF2A8 },
        { 4, 7, 0, 0, 0xFF333333 },
        { 5, 0, 6, 41, 0xFF80D0FF },  { 5, 4, 6, 48, 0xFFB0FF50 },   { 5, 7, 6, 53, 0xFF80D0FF },
        { 6, 36, 7, 36, 0xFFB0FF50 }, { 6, 63, 7, 36, 0xFFB0FF50 },  { 6, 8, 1, 0, 0xFF50B0FF },
        { 7, 63, 8, 36, 0xFFC000C0 }, { 7, 7, 8, 48, 0xFFC000C0 },   { 7, 54, 8, 37, 0xFF80D0FF }, { 7, 56, 0, 0, 0xFF333333 },
        { 7, 1, 8, 84, 0xFFC000C0 },
        { 8, 63, 8, 36, 0xFFFFFF55 }, { 8, 32, 8, 67, 0xFFFF80C0 },  { 8, 31, 8, 68, 0xFF50B0FF }, { 8, 0, 8, 99, 0xFF90FF90 },
    };

    for (const auto& c : cases)
    {
        auto preset = createPreset (c.preset);
        const auto& d = preset->pads[(size_t) c.pad];
        EXPECT_EQ (d.type, c.type) << "preset " << c.preset << " pad " << c.pad;
        EXPECT_EQ (d.colour, c.colour) << "preset " << c.preset << " pad " << c.pad;

        // Pads of type 0 (off) and 1 (a fader) carry no note; the 0 in their rows only fills the
        // column.
        if (c.type != 0 && c.type != 1)
        {
            EXPECT_EQ (noteNumber (d), c.note) << "preset " << c.preset << " pad " << c.pad;
            // The note number alone would accept a wrong split, as 12 * 2 + 23 is also 47. The
            // semitone has to stay within 0 to 11, the range that fromJson() accepts.
            EXPECT_LE (d.note, 11) << "preset " << c.preset << " pad " << c.pad;
        }
    }

    // Semitone and octave as written, not only the note number.
    auto factory3 = createPreset (3);
    EXPECT_EQ (factory3->pads[43].note, 11);
    EXPECT_EQ (factory3->pads[43].octaves, 3);
}

TEST (BelugaPresets, ControlsOfTheBassAndGlitcherPresets)
{
    // What the parameters mean depends on the type. For type 9, param1 and param2 are the last two
    // bytes of the control change. For type 7, param1 is the index of the block's corner pad: with
    // eight pads to a row, pad 45 lies one row and one column inside the block that starts at 36.
    const struct
    {
        int preset, pad, type, mode, param1, param2;
    } cases[] {
        { 5, 15, 9, 0, 67, 127 }, { 5, 24, 9, 1, 7, 64 }, { 5, 32, 9, 2, 55, 127 }, { 5, 16, 4, 0, 7, 0 },
        { 5, 47, 3, 0, 8, 0 },    { 5, 56, 9, 1, 35, 127 }, { 5, 63, 9, 1, 42, 127 },
        { 6, 3, 9, 2, 16, 127 },  { 6, 19, 9, 2, 18, 127 }, { 6, 4, 9, 0, 10, 30 },  { 6, 15, 9, 0, 11, 127 },
        { 6, 23, 9, 0, 12, 120 }, { 6, 57, 1, 0, 7, 0 },    { 6, 45, 7, 0, 36, 0 },
    };

    for (const auto& c : cases)
    {
        auto preset = createPreset (c.preset);
        const auto& d = preset->pads[(size_t) c.pad];
        EXPECT_TRUE (d.enabled);
        EXPECT_EQ (d.type, c.type) << "preset " << c.preset << " pad " << c.pad;
        EXPECT_EQ (d.mode, c.mode) << "preset " << c.preset << " pad " << c.pad;
        EXPECT_EQ (d.param1, c.param1) << "preset " << c.preset << " pad " << c.pad;
        EXPECT_EQ (d.param2, c.param2) << "preset " << c.preset << " pad " << c.pad;
    }
}

TEST (BelugaPresets, ResetWritesOnlyThePresetsOwnPads)
{
    // Pad 7 is not among the pads this preset writes, so a second restoreData() leaves an edit
    // there in place. It is no way to blank a layout that has been changed.
    FactoryMode2V010000 preset;
    preset.restoreData();
    preset.pads[7].type = ControlChangeButton;
    preset.pads[7].param1 = 20;
    preset.restoreData();
    EXPECT_EQ (preset.pads[7].type, ControlChangeButton);
    EXPECT_EQ (preset.pads[7].param1, 20);
}

TEST (BelugaPresets, EveryPresetRoundTripsThroughItsFile)
{
    TempDir dir;

    for (int i = 0; i < 9; ++i)
    {
        auto preset = createPreset (i);
        // These values reach parts that the pad tables do not cover. 0x80102030 has its top bit
        // set, so it is written as the negative number -2146426832, and -5 shows that a group may
        // be negative.
        preset->funcs[3].enabled = true;
        preset->funcs[3].colour = 0x80102030;
        preset->modes[6].group = -5;
        const auto file = dir.file ("preset" + juce::String (i) + ".beluga");
        ASSERT_TRUE (preset->exportToFile (file)) << i;

        CustomModeV010000 loaded;
        // The target starts as a Custom Mode layout and not as a copy of the preset, so what
        // differs from those defaults must have come out of the file.
        loaded.restoreData();
        juce::String problem;
        ASSERT_TRUE (loaded.importFromFile (file, &problem)) << presetNames()[i] << ": " << problem;
        EXPECT_TRUE (sameLayout (loaded, *preset)) << presetNames()[i];
    }
}

TEST (BelugaPresets, FileTextIsSignedIntegersWithCrLf)
{
    TempDir dir;
    CustomModeV010000 preset;
    preset.restoreData();
    const auto file = dir.file ("fresh.beluga");
    ASSERT_TRUE (preset.exportToFile (file));

    const auto text = file.loadFileAsString();
    // Colours are written as signed 32-bit numbers: 0xFF333333 is 4281545523, and less 4294967296
    // that is -13421773.
    EXPECT_TRUE (text.contains ("\"colour\": -13421773"));
    EXPECT_TRUE (text.contains ("\"onColour\": -16711936"));
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the pairs taken out, a line feed that is left would be one written without its carriage
    // return.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));

    const auto root = juce::JSON::parse (text);
    EXPECT_EQ ((int) root["version"], 1);
    EXPECT_EQ (root["pads"].size(), 64);
    EXPECT_EQ (root["modes"].size(), 8);
    EXPECT_EQ (root["funcs"].size(), 8);
    // The properties keep the order in which they were read, so this pins the order in the file:
    // "enabled" is the first of a pad's fields and "param2" the tenth.
    EXPECT_EQ (root["pads"][0].getDynamicObject()->getProperties().getName (0).toString(), "enabled");
    EXPECT_EQ (root["pads"][0].getDynamicObject()->getProperties().getName (9).toString(), "param2");
}

TEST (BelugaPresets, ImportReadsWhatTheFileHolds)
{
    struct Case
    {
        const char* name;
        juce::String text;
        std::function<void (const BelugaDataAdapter&)> check;
    };

    // Builds count equal pads with values unlike the defaults, so pads that were set can be told
    // from those left alone. Entries after the 64th are ignored, not refused.
    auto padsArray = [] (int count)
    {
        juce::String s = "{ \"pads\": [";
        for (int i = 0; i < count; ++i)
            s << (i > 0 ? "," : "") << "{ \"enabled\": 1, \"type\": 8, \"note\": 4, \"octaves\": 5, \"colour\": 1 }";
        return s + "] }";
    };

    // A list shorter than the layout leaves the remaining entries as they were, but inside an
    // object that is present a missing field reads 0: a pad given as only "type": 9 loses its
    // default colour, and so does a side button given as {}.
    const Case cases[] {
        { "70 pads set 64", padsArray (70), [] (const BelugaDataAdapter& p) { EXPECT_EQ (p.pads[63].note, 4); } },
        { "3 pads set 3", padsArray (3),
          [] (const BelugaDataAdapter& p)
          {
              EXPECT_EQ (p.pads[2].note, 4);
              EXPECT_EQ (p.pads[3].type, 0);
              EXPECT_EQ (p.pads[3].colour, 0xFF333333u);
          } },
        { "missing colour reads 0", onePad ("\"type\": 9"), [] (const BelugaDataAdapter& p) { EXPECT_EQ (p.pads[0].colour, 0u); } },
        { "true reads 1", onePad ("\"enabled\": true, \"mode\": 2.0"),
          [] (const BelugaDataAdapter& p)
          {
              EXPECT_TRUE (p.pads[0].enabled);
              EXPECT_EQ (p.pads[0].mode, 2);
          } },
        { "modes and funcs", "{ \"modes\": [ { \"function\": 1, \"group\": 2, \"colour\": -1 } ], \"funcs\": [ {}, { \"enabled\": 1 } ] }",
          [] (const BelugaDataAdapter& p)
          {
              EXPECT_EQ (p.modes[0].function, 1);
              EXPECT_EQ (p.modes[0].colour, 0xFFFFFFFFu);
              EXPECT_TRUE (p.funcs[1].enabled);
              EXPECT_EQ (p.funcs[0].colour, 0u);
          } },
        { "a drum grid on a good corner", "{ \"pads\": [ { \"type\": 7, \"param1\": 0 }, { \"type\": 7, \"param1\": 0 } ] }",
          [] (const BelugaDataAdapter& p) { EXPECT_EQ (p.pads[1].type, 7); } },
    };

    for (const auto& c : cases)
    {
        CustomModeV010000 preset;
        preset.restoreData();
        juce::String problem;
        ASSERT_TRUE (preset.fromJson (c.text, &problem)) << c.name << ": " << problem;
        c.check (preset);
    }
}

TEST (BelugaPresets, ABadFileIsRefusedWholeWithAReason)
{
    // Each text breaks one rule. The ranges are 0 to 11 for type and note, 0 to 9 for octaves, 0
    // to 15 for mode, 0 to 16 for channel and 0 to 127 for the parameters. Block types use param1
    // as the index of their corner pad: 60 is row 7, column 4, with no rows below it for a drum
    // grid; 56 starts the last row; 3 is not in column 0. The corner pad must have the block's own
    // type, and pad 5 lies outside a grid that starts at pad 0.
    const std::pair<const char*, juce::String> cases[] {
        { "an array", "[]" },
        { "a number", "5" },
        { "no JSON", "{ pads" },
        { "type 12", onePad ("\"type\": 12") },
        { "type -1", onePad ("\"type\": -1") },
        { "note 12", onePad ("\"type\": 8, \"note\": 12") },
        { "note 300", onePad ("\"type\": 8, \"note\": 300") },
        { "octaves 10", onePad ("\"type\": 8, \"octaves\": 10") },
        { "mode 16", onePad ("\"type\": 6, \"mode\": 16") },
        { "channel 17", onePad ("\"channel\": 17") },
        { "param1 128", onePad ("\"type\": 9, \"param1\": 128") },
        { "param2 200", onePad ("\"type\": 9, \"param2\": 200") },
        { "negative byte", onePad ("\"param2\": -1") },
        { "drum grid anchored at 60", onePad ("\"type\": 7, \"param1\": 60") },
        { "chromatic keyboard on row 7", onePad ("\"type\": 5, \"param1\": 56") },
        { "scale keyboard off column 0", onePad ("\"type\": 6, \"param1\": 3") },
        { "anchor of another type", "{ \"pads\": [ { \"type\": 9 }, { \"type\": 7, \"param1\": 0 } ] }" },
        { "a number of twenty digits", onePad ("\"colour\": 12345678901234567890") },
        { "nested ten deep", "{ \"pads\": [[[[[[[[[[ ]]]]]]]]]] }" },
        { "pad outside its anchor's block", "{ \"pads\": [ { \"type\": 7, \"param1\": 0 }, {}, {}, {}, {}, { \"type\": 7, \"param1\": 0 } ] }" },
    };

    for (const auto& [name, text] : cases)
    {
        // Preset 6 holds faders, control changes and a drum grid, so a layout written in part
        // before the refusal would differ from the untouched copy.
        auto preset = createPreset (6);
        auto before = createPreset (6);
        juce::String problem;
        EXPECT_FALSE (preset->fromJson (text, &problem)) << name;
        EXPECT_TRUE (problem.isNotEmpty()) << name;
        EXPECT_TRUE (sameLayout (*preset, *before)) << name;
    }
}

TEST (BelugaPresets, AFieldOfTheWrongTypeOrRangeIsRefusedWithItsName)
{
    struct Case
    {
        const char* name;
        juce::String text;
        const char* named; // what the reason must hold
    };

    // Reasons count from 1, so pads[0] is "Pad 1". Values must not be cut to fit: 256 would become
    // 0 in a byte, 2.9 would become 2, and 4294967296 is one more than 32 bits hold. A boolean is
    // accepted for "enabled" but refused for a colour or a note.
    const Case cases[] {
        { "type as text", onePad ("\"type\": \"fader\""), "Pad 1: \"type\" must be a whole number from 0 to 11, not \"fader\"" },
        { "type null", onePad ("\"type\": null"), "Pad 1: \"type\" must be a whole number from 0 to 11, not null" },
        { "param2 as text", onePad ("\"type\": 9, \"param2\": \"x\""), "\"param2\" must be a whole number from 0 to 127" },
        { "enabled 7", onePad ("\"enabled\": 7"), "\"enabled\" must be a whole number from 0 to 1, not 7" },
        { "octaves 2.9", onePad ("\"type\": 8, \"octaves\": 2.9"), "\"octaves\" must be a whole number from 0 to 9, not 2.9" },
        { "colour as a list", onePad ("\"colour\": [1]"), "\"colour\" must be a whole number" },
        { "onColour too large", onePad ("\"onColour\": 4294967296"), "\"onColour\"" },
        { "colour true", onePad ("\"colour\": true"), "\"colour\" must be a whole number" },
        { "note false", onePad ("\"note\": false"), "\"note\"" },
        { "a pad that is a number", "{ \"pads\": [ 5, { \"type\": 9 } ] }", "Pad 1 must be an object, not 5" },
        { "enabled 256", onePad ("\"enabled\": 256"), "\"enabled\" must be a whole number from 0 to 1, not 256" },
        { "mode 2.9", onePad ("\"type\": 6, \"mode\": 2.9"), "\"mode\" must be a whole number from 0 to 15, not 2.9" },
        { "a pad that is null", "{ \"pads\": [ {}, null ] }", "Pad 2 must be an object, not null" },
        { "pads not a list", "{ \"pads\": { \"type\": 8 } }", "\"pads\" must be a list, not an object" },
        { "a top button's function 0.5", "{ \"modes\": [ { \"function\": 0.5 } ] }", "Top button 1: \"function\" must be a whole number" },
        { "a top button's group as text", "{ \"modes\": [ {}, { \"group\": \"1\" } ] }", "Top button 2: \"group\"" },
        { "a side button's colour 1.5", "{ \"funcs\": [ { \"colour\": 1.5 } ] }", "Side button 1: \"colour\"" },
        { "a side button's enabled as text", "{ \"funcs\": [ { \"enabled\": \"yes\" } ] }", "Side button 1: \"enabled\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto preset = createPreset (6);
        auto before = createPreset (6);
        juce::String problem;
        EXPECT_FALSE (preset->fromJson (c.text, &problem));
        EXPECT_TRUE (problem.contains (c.named)) << problem;
        EXPECT_TRUE (sameLayout (*preset, *before)) << "nothing changes";
    }

    // What the application writes, and whole numbers written as 2.0 or true for "enabled", still load.
    auto preset = createPreset (6);
    juce::String problem;
    EXPECT_TRUE (preset->fromJson (createPreset (5)->toJson(), &problem)) << problem;
    EXPECT_TRUE (sameLayout (*preset, *createPreset (5)));
    // 4281545523 is the unsigned form of 0xFF333333. It loads to the same colour as the -13421773
    // that the export writes.
    const auto wholeNumbers = onePad ("\"enabled\": true, \"type\": 8, \"octaves\": 2.0, \"colour\": 4281545523");
    preset = createPreset (0);
    EXPECT_TRUE (preset->fromJson (wholeNumbers, &problem)) << problem;
    EXPECT_TRUE (preset->pads[0].enabled);
    EXPECT_EQ (preset->pads[0].octaves, 2);
    EXPECT_EQ (preset->pads[0].colour, 0xFF333333u);
}

TEST (BelugaPresets, FilesThatCannotBeReadOrWrittenSaySo)
{
    TempDir dir;
    CustomModeV010000 preset;
    preset.restoreData();

    juce::String problem;
    EXPECT_FALSE (preset.importFromFile (dir.file ("missing.beluga"), &problem));
    EXPECT_TRUE (problem.isNotEmpty());

    // The export does not create the folders that are absent from the path.
    EXPECT_FALSE (preset.exportToFile (dir.file ("no/such/folder/x.beluga")));

    // What stands at the path stays when the preset cannot replace it.
    const auto target = dir.file ("taken.beluga");
    // create() also makes the parent folders, so the target path becomes a folder with a file in
    // it. The export cannot replace that, and it must fail without deleting what is inside.
    target.getChildFile ("inside").create();
    EXPECT_FALSE (preset.exportToFile (target));
    EXPECT_TRUE (target.getChildFile ("inside").existsAsFile());
}
