/*
 * Pins down constant tables that the models rely on: the lists of sync codes, the channel preset
 * names and the maps that describe the per-sequence settings. The code lists are compared by
 * length, ends and the places where their order is unusual, after conversion to plain integers
 * where their element type differs. The setting maps are then checked against expected rows and
 * against the code lists, so a code without a row is noticed.
 */
#include "ChannelPresets.h"
#include "dunlin/DunlinSyncCodes.h"
#include "ermine/ErmineModelV010800.h"
#include "finch/FinchSyncCodes.h"
#include "gannet/GannetSyncCodes.h"
#include "heron/HeronSyncCodes.h"
#include "marten/MartenModelV010400.h"
#include "petrel/PetrelSyncCodes.h"
#include "plover/PloverSyncCodes.h"
#include "siskin/SiskinSyncCodes.h"
#include "wren/WrenSequencerComponentMap.h"
#include "wren/WrenSyncCodes.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Lets tables with different element types share one Case type and one search function.
template <typename Value>
std::vector<int> asInts (const std::vector<Value>& values)
{
    return std::vector<int> (values.begin(), values.end());
}

// Gives the zero-based index of the first match at or after from, or -1 if there is none. Passing
// the index after a match finds the next duplicate.
int positionOf (const std::vector<int>& list, int value, int from = 0)
{
    for (size_t i = (size_t) from; i < list.size(); ++i)
        if (list[i] == value)
            return (int) i;

    return -1;
}
} // namespace

TEST (SyncCodes, EveryListHasItsLengthAndEnds)
{
    // Length and both ends catch an entry added, dropped or moved at the edges. A swap in the
    // middle passes here and is left to the order test.
    struct Case
    {
        const char* name;
        std::vector<int> list;
        size_t count;
        int first, last;
    };

    // The counts can be cross-checked against the codes: Plover's 20 track entries from 0x2900 to
    // 0x2D03 are five commands, 0x29 to 0x2D, for four tracks each.
    const Case cases[] = {
        { "Dunlin", DunlinGuiV010000_codes, 35, 0x10, 0x51 },
        { "Petrel", PetrelGuiV010000_codes, 21, 0x10, 0x20 },
        { "Gannet", GannetGuiV010000_codes, 27, 0x10, 0x2A },
        { "Finch", FinchGuiV010000_codes, 57, 0x19, 0x53 },
        { "Finch favourites", FinchFavGuiV010000_codes, 65, 0x5F, 0x3F },
        { "Siskin device", asInts (Siskin::syncDeviceParam), 72, 0x00, 0x53 },
        { "Siskin knobs", asInts (Siskin::syncKnobParam), 60, 0x0F, 0x8B },
        { "Heron", asInts (Heron::syncParam), 48, 0x000, 0x35B },
        { "Plover settings", settingsSyncCodeV010000, 6, 0x1B, 0x40 },
        { "Plover controller", controllerSyncCodeV010000, 1, 0x30, 0x30 },
        { "Plover Trackloom", trackloomSyncCodeV010000, 10, 0x17, 0x28 },
        { "Plover tracks", trackSyncCodeV010000, 20, 0x2900, 0x2D03 },
        { "Marten", MartenGuiV010400_codes, 41, 0x16, 0x57 },
        { "Marten sequence", MartenSeqGuiV010400_codes, 3, 0x6B, 0x6D },
        { "Ermine sequence", ErmineSeqGuiV010800_codes, 3, 0x6B, 0x6D },
        { "Wren", WrenGuiV010000_codes, 87, 0x16, 0x35 },
        { "Wren sequence", wrenSeqGuiV010000_codes, 3, 0x6B, 0x6D },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Has to be an ASSERT, because front() and back() are undefined on an empty list. A wrong
        // length therefore ends the test, and the tables after it go unchecked.
        ASSERT_EQ (c.list.size(), c.count);
        EXPECT_EQ (c.list.front(), c.first);
        EXPECT_EQ (c.list.back(), c.last);
    }
}

TEST (SyncCodes, OrderIsKeptWhereItLeavesAscendingOrder)
{
    // Dunlin: 44 before 41, 42, 43.
    const auto& dunlin = DunlinGuiV010000_codes;
    // The end of the range is exclusive, so this takes the entries at indices 24 to 27.
    EXPECT_EQ (std::vector<int> (dunlin.begin() + 24, dunlin.begin() + 28), (std::vector<int> { 0x44, 0x41, 0x42, 0x43 }));

    // Siskin: 11 before 0E.
    const auto siskin = asInts (Siskin::syncDeviceParam);
    // Adding one demands that 0x0E comes directly after 0x11, not just somewhere later.
    EXPECT_EQ (positionOf (siskin, 0x11) + 1, positionOf (siskin, 0x0E));

    // Heron: 35B after 380.
    const auto heron = asInts (Heron::syncParam);
    // Index 46 is the last but one of 48 entries. The previous test has 0x35B as the last, so the
    // lower code follows the higher.
    EXPECT_EQ (heron[46], 0x380);

    // Wren: 32 twice, as its 44th and 84th entry.
    const auto& wren = WrenGuiV010000_codes;
    EXPECT_EQ (positionOf (wren, 0x32), 43);
    // Starts at 44, just past the first match at 43, and so finds the second: index 83 is the 84th
    // entry.
    EXPECT_EQ (positionOf (wren, 0x32, 44), 83);

    // Finch: each of 30-3B is followed by itself + 0C and + 18.
    const auto& finch = FinchGuiV010000_codes;
    // Twelve groups of three: 0x30 is followed by 0x3C and 0x48, and the last group is 0x3B, 0x47,
    // 0x53.
    for (int x = 0x30; x <= 0x3B; ++x)
    {
        const int at = positionOf (finch, x);
        // Guards the index below: a -1 would wrap round to 0 when one is added, and the list's
        // first entries would be compared instead.
        ASSERT_GE (at, 0);
        EXPECT_EQ (finch[(size_t) at + 1], x + 0x0C);
        EXPECT_EQ (finch[(size_t) at + 2], x + 0x18);
    }

    // Plover tracks: command in the high byte, track 0-3 in the low byte.
    EXPECT_EQ (trackSyncCodeV010000[5], 0x2A01);
}

TEST (ChannelPresets, NameTheProgramsWithTheirShortNames)
{
    // Program numbers count from 0, so 127 is the last of 128.
    const std::pair<int, const char*> samples[] = {
        { 0, "Piano 1" }, { 3, "Honky Tonk" }, { 30, "DistortionGuitar" }, { 86, "5th Saw Wave" },
        { 87, "Bass & Lead" }, { 127, "Gun Shot" },
    };

    for (const auto& [program, name] : samples)
        EXPECT_EQ (Channel_Presets[program], name) << program;

    for (int program = 0; program < numChannelPresets; ++program)
        EXPECT_TRUE (Channel_Presets[program].isNotEmpty()) << program;
}

TEST (SequencerComponentMaps, TheMartenAndErmineRowsAreTheSameButForTheirKeys)
{
    // The Swing's default text is "OFF" with the letter O on both models (the choice itself reads "0FF").
    const struct
    {
        // Decimal here, but the same codes as in the sequence lists: 107 to 109 are 0x6B to 0x6D.
        int code;
        // guiId holds only the part the two models share. The model name is put in front when
        // comparing, giving MARTEN-0048 or ERMINE-0048.
        const char *componentName, *guiId, *jsonKey;
        // valueKind goes with the default in use: Length has kind 2 and a numeric default, Swing
        // and Gate have kind 3 and a text. The integer default is -1 in all three rows.
        int widgetType, comboMapping, valueKind, defaultInt;
        double defaultDouble;
        const char* defaultString;
        int updateFlags;
    } rows[] {
        { 107, "seqLengthSlider", "-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 },
        { 108, "seqSwingSlider", "-0049", "Swing", 0, 0, 3, -1, 0.0, "OFF", 0 },
        { 109, "seqGateComboBox", "-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 },
    };

    const std::pair<const char*, const SequenceSettingsMap*> maps[] { { "MARTEN", &MartenSeqGuiComponentMapV010400 },
                                                                     { "ERMINE", &ErmineSeqGuiComponentMapV010800 } };

    for (const auto& [model, map] : maps)
    {
        // Together with finding all three codes below, this rules out an extra row in either map.
        ASSERT_EQ (map->size(), 3u) << model;

        for (const auto& r : rows)
        {
            SCOPED_TRACE (juce::String (model) + " " + juce::String (r.code));
            const auto* row = findSequenceSetting (*map, r.code);
            // Stops before row is dereferenced if the map has no entry for the code.
            ASSERT_NE (row, nullptr);
            EXPECT_EQ (row->componentName, r.componentName);
            EXPECT_EQ (row->guiId, juce::String (model) + r.guiId);
            EXPECT_EQ (row->jsonKey, r.jsonKey);
            EXPECT_EQ (row->widgetType, r.widgetType);
            EXPECT_EQ (row->comboMapping, r.comboMapping);
            EXPECT_EQ (row->valueKind, r.valueKind);
            EXPECT_EQ (row->defaultInt, r.defaultInt);
            EXPECT_EQ (row->defaultDouble, r.defaultDouble);
            EXPECT_EQ (row->defaultString, r.defaultString);
            EXPECT_EQ (row->updateFlags, r.updateFlags);
        }
    }
}

TEST (SequencerComponentMaps, EveryPerSequenceSettingHasItsRowAndDefault)
{
    // The lists hold the codes that are synced and the maps describe them, so a code added to a
    // list needs a row in its map too.
    for (int code : MartenSeqGuiV010400_codes)
        EXPECT_EQ (MartenSeqGuiComponentMapV010400.count ((MartenSeqGuiV010400) code), 1u) << code;

    for (int code : ErmineSeqGuiV010800_codes)
        EXPECT_EQ (ErmineSeqGuiComponentMapV010800.count ((ErmineSeqGuiV010800) code), 1u) << code;

    for (int code : wrenSeqGuiV010000_codes)
        EXPECT_EQ (wrenSeqGuiComponentMapV010000.count ((WrenSeqGuiV010000) code), 1u) << code;

    const auto& length = MartenSeqGuiComponentMapV010400.at (MartenSeqGuiV010400::Length);
    EXPECT_EQ (length.componentName, "seqLengthSlider");
    EXPECT_EQ (length.guiId, "MARTEN-0048");
    EXPECT_EQ (length.updateFlags, 3);
    // The type is checked as well as the value, because an empty var also converts to 0.0.
    EXPECT_TRUE (length.getDefaultValue().isDouble());
    EXPECT_EQ ((double) length.getDefaultValue(), 0.0);

    const auto& swing = ErmineSeqGuiComponentMapV010800.at (ErmineSeqGuiV010800::Swing);
    EXPECT_EQ (swing.guiId, "ERMINE-0049");
    // A combo box, although its component is called seqSwingSlider, so its default is a text.
    EXPECT_EQ (swing.widgetType, ComponentTable::comboBox);
    EXPECT_EQ (swing.getDefaultValue().toString(), "OFF");

    const auto& wrenSwing = wrenSeqGuiComponentMapV010000.at (WrenSeqGuiV010000::Swing);
    // On Wren the same setting is a real slider, with the number 50 as its default instead of a
    // text.
    EXPECT_EQ (wrenSwing.widgetType, ComponentTable::slider);
    EXPECT_EQ ((double) wrenSwing.getDefaultValue(), 50.0);

    // The Gate defaults differ between models, 80% here and 90% on Wren, so the rows cannot simply
    // be shared.
    EXPECT_EQ (MartenSeqGuiComponentMapV010400.at (MartenSeqGuiV010400::Gate).getDefaultValue().toString(), "80%");
    EXPECT_EQ (wrenSeqGuiComponentMapV010000.at (WrenSeqGuiV010000::Gate).getDefaultValue().toString(), "90%");
}
