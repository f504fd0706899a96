/*
 * Pins down the parameter table and the SysEx bytes that go out and come in for it. The table rows
 * are checked first, because the group messages are built from row positions: makeParamCommand
 * turns a parameter and a ParameterState into a message for the parameter's whole group, and
 * resolveCommand writes a reply's payload back into a state. Expected bytes are spelled out
 * through heronBytes, which adds the frame and header. States are local to their test, so no value
 * carries over from one test to the next.
 */
#include "HeronTestBytes.h"
#include "heron/HeronMessages.h"
#include "heron/HeronSyncCodes.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Heron;

namespace
{
// Searches the table by text and gives -1 for an unknown name, which then fails the comparison
// with the expected row before that row is used as an index.
int find (const char* name)
{
    for (int p = 0; p < numParameters; ++p)
        if (juce::String (ParamTable[p].name) == name)
            return p;
    return -1;
}
} // namespace

TEST (HeronTables, RowsSitWhereTheGroupPatternsPutThemWithTheirRanges)
{
    struct Row { const char* name; int row, def, lo, hi, mapCount; };
    // Rows are picked at the edges of the repeating groups, so a wrong group size shifts one of
    // them. Knobs take 20 rows: knob 9 starts at 8 * 20 = 160 and its last row is 179, so faders
    // start at 180. Nine faders of 13 rows end at 296, nine drawbars of 4 at 332, four parts of 24
    // at 428 and sixteen pads of 26 at 844.
    const Row rows[] {
        { "Knob1Mode", 0, 0, 0, 4, 0 },          { "Knob1Char1", 1, 32, 0, 127, 0 },    { "Knob1Channel", 9, 1, 1, 17, 17 },
        { "Knob1Rel3CC", 19, 0, 0, 127, 0 },     { "Knob2Mode", 20, 0, 0, 4, 0 },       { "Knob9Rel3CC", 179, 0, 0, 127, 0 },
        { "Fader1Mode", 180, 0, 0, 2, 0 },       { "Fader9Max", 296, 0, 0, 127, 0 },    { "Drawbar1Channel", 297, 1, 1, 17, 17 },
        { "Drawbar9Max", 332, 0, 0, 127, 0 },    { "Part1Mode", 333, 0, 0, 4, 0 },      { "Part1MidiNote", 344, 60, 0, 127, 0 },
        { "Part4MMC", 428, 0, 0, 2, 0 },         { "Pad1Mode", 429, 0, 0, 4, 0 },       { "Pad1MidiColor", 441, 1, 1, 16, 16 },
        { "Pad16MMCColor", 844, 1, 1, 16, 16 },  { "RibbonMode", 845, 0, 0, 4, 0 },     { "RibbonPitchBendSensitivity", 847, 10, 10, 90, 0 },
        { "RibbonModCCNumber", 857, 1, 1, 119, 0 }, { "DawQuantChannel", 859, 1, 1, 17, 17 }, { "KeyBoardMode", 870, 0, 0, 1, 0 },
        { "KBCVZeroVNote", 881, 60, 0, 127, 0 }, { "UserMidiChannel", 896, 1, 1, 16, 16 }, { "USBMode", 899, 0, 0, 2, 0 },
        { "Reserve", 900, 0, 0, 127, 0 },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        ASSERT_EQ (find (r.name), r.row);
        const auto& spec = ParamTable[r.row];
        EXPECT_EQ (spec.defaultValue, r.def);
        EXPECT_EQ (spec.minValue, r.lo);
        EXPECT_EQ (spec.maxValue, r.hi);
        // Where a map is present in these rows it has one entry per value: 1 to 17 gives 17, 1 to
        // 16 gives 16.
        EXPECT_EQ ((int) spec.uiMapCount, r.mapCount);
    }

    // The total over the whole table catches a map gained or lost in a row that the samples above
    // leave out.
    int mapped = 0;
    for (int p = 0; p < numParameters; ++p)
        mapped += ParamTable[p].uiMap != nullptr ? 1 : 0;
    EXPECT_EQ (mapped, 187);
}

TEST (HeronTables, RequestsAndFixedMessagesHaveTheirBytes)
{
    // Row 40 is 2 * 20, the first row of the third knob, so the request carries the zero-based
    // index 2.
    EXPECT_EQ (heronRawBytes (makeParamCommand ((Parameter) 40, nullptr, true)), heronBytes ({ 0x36, 0x02 }));
    EXPECT_EQ (heronRawBytes (makeParamCommand (UserMidiChannel, nullptr, true)), heronBytes ({ 0x42, 0x00 }));
    // Row 300 is the last of drawbar 1's four rows (297 to 300).
    EXPECT_EQ (heronRawBytes (makeParamCommand ((Parameter) 300, nullptr, true)), heronBytes ({ 0x37, 0x00 })) << "drawbar 1 is fader 1's";
    EXPECT_EQ (heronRawBytes (ProductRequest()), heronBytes ({ 0x08, 0x00 }));
    EXPECT_EQ (heronRawBytes (RequestBootLoaderMode()), heronBytes ({ 0x03, 0x30 }));
    EXPECT_EQ (heronRawBytes (BootLoaderStatus()), heronBytes ({ 0x02 }));
    EXPECT_EQ (heronRawBytes (FactoryReset (11)), heronBytes ({ 0x44, 0x0B }));

    // Collected into one list before comparing, so that order and number count as well as the
    // bytes.
    std::vector<std::vector<int>> requests;
    for (auto p : syncParam)
        requests.push_back (heronRawBytes (makeParamCommand (p, nullptr, true)));
    EXPECT_EQ (requests, heronSyncRequests());
}

TEST (HeronTables, ValueFormsCarryTheWholeGroup)
{
    ParameterState state;
    EXPECT_EQ (heronRawBytes (makeParamCommand (Knob1Mode, &state, false)),
               heronBytes ({ 0x36, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x01, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 }));

    // Body lengths: header 7, command, then the items.
    const std::pair<Parameter, int> lengths[] { { Knob1Mode, 37 }, { Fader1Mode, 30 }, { Part1Mode, 42 }, { Pad1Mode, 43 },
                                                { DawQuantChannel, 38 }, { GateMode, 14 }, { ModCVMode, 14 }, { AfterTouchMode, 14 },
                                                { VelocityMode, 18 }, { RibbonMode, 28 }, { UserMidiChannel, 17 } };
    // getSysExDataSize leaves out F0 and F7. A knob gives 7 + 1 + 29 = 37, which matches the 30
    // bytes from the command on in the message above.
    for (auto [p, length] : lengths)
        EXPECT_EQ (makeParamCommand (p, &state, false).getSysExDataSize(), length) << (int) p;

    state.setValue (VelocityKeyBoardFixed, 64);
    const auto velocity = heronRawBytes (makeParamCommand (VelocityMode, &state, false));
    // In the raw bytes F0 is at 0 and the header at 1 to 7, so the command is at 8 and payload
    // position n at 9 + n.
    EXPECT_EQ (velocity[8], 0x3A);
    EXPECT_EQ (velocity[9 + 3], 0x40) << "payload position 3";

    // Asking with PresetIndex still sends the user channel, since both belong to one group and the
    // message carries the group.
    state.setValue (UserMidiChannel, 16);
    EXPECT_EQ (heronRawBytes (makeParamCommand (PresetIndex, &state, false))[9 + 2], 0x10);

    state.setValue ((Parameter) (Drawbar1Channel + 4 * 2 + 1), 99); // Drawbar3CC
    // A drawbar has no message of its own: its values travel in the fader message with the same
    // number. Row 297 + 9 belongs to drawbar 3, and 180 + 26 is the first row of fader 3.
    EXPECT_EQ (heronRawBytes (makeParamCommand ((Parameter) (Fader1Mode + 13 * 2), &state, false))[9 + 17], 99);
}

TEST (HeronTables, RepliesChangeOnlyTheirGroupAndOnlyThePositionsTheyCarry)
{
    ParameterState state;
    std::vector<std::uint8_t> knob6 (29, 5);
    // Payload position 0 is the zero-based knob index, not a value, so 5 addresses knob 6.
    knob6[0] = 5;
    resolveCommand (0x36, knob6.data(), (int) knob6.size(), state);

    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ (state.getValue (groupRow (Knob1Mode, knobRows, n, 0)), n == 6 ? 5 : 0) << n;
    // Offset 19 is the last of the knob's 20 rows, so the reply has filled the group to its end.
    EXPECT_EQ (state.getValue (groupRow (Knob1Mode, knobRows, 6, 19)), 5);

    ParameterState other;
    // Indexes 0 to 8 exist. Taken as a row offset, 9 would give 9 * 20 = 180 and overwrite fader
    // 1, hence the check over the whole table.
    knob6[0] = 9;
    resolveCommand (0x36, knob6.data(), (int) knob6.size(), other);
    for (int p = 0; p < numParameters; ++p)
        ASSERT_EQ (other.getValue ((Parameter) p), ParamTable[p].defaultValue) << "36 09 matches no knob";

    // Index 2 is pad 3, followed by two values. The third row keeps its default of 32.
    const std::uint8_t shortPad[] { 0x02, 0x03, 0x41 };
    resolveCommand (0x39, shortPad, 3, other);
    EXPECT_EQ (other.getValue (groupRow (Pad1Mode, padRows, 3, 0)), 3);
    EXPECT_EQ (other.getValue (groupRow (Pad1Mode, padRows, 3, 1)), 0x41);
    EXPECT_EQ (other.getValue (groupRow (Pad1Mode, padRows, 3, 2)), 32) << "beyond the payload: unchanged";
}

TEST (HeronTables, EachGroupSendsBackItsOwnReservedBytes)
{
    ParameterState state;
    HeronReservedBytes reserved;

    EXPECT_EQ (heronRawBytes (makeParamCommand (GateMode, &state, false, &reserved)), heronBytes ({ 0x40, 0, 0, 0, 0, 0, 0 }))
        << "0 before any reply";

    // The two replies end in different bytes, and both are read before either message is built. A
    // store shared by the groups would put the later reply's 0x55 and 0x56 into the gate message.
    const std::uint8_t gate[] { 0x00, 0x01, 0x02, 0x11, 0x12, 0x13 };
    resolveCommand (0x40, gate, 6, state, &reserved);
    const std::uint8_t mod[] { 0x00, 0x01, 0x02, 0x03, 0x55, 0x56 };
    resolveCommand (0x41, mod, 6, state, &reserved);

    EXPECT_EQ (heronRawBytes (makeParamCommand (GateMode, &state, false, &reserved)), heronBytes ({ 0x40, 0, 1, 2, 0x11, 0x12, 0x13 }));
    EXPECT_EQ (heronRawBytes (makeParamCommand (ModCVMode, &state, false, &reserved)), heronBytes ({ 0x41, 0, 1, 2, 3, 0x55, 0x56 }));
    EXPECT_EQ (state.getValue (Reserve), 0) << "no reserved byte lands in the shared parameter";
}

TEST (HeronTables, OnlyHeronBodiesAreTaken)
{
    const std::uint8_t ok[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x55 };
    const std::uint8_t other[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x00 };
    EXPECT_TRUE (isHeronBody (ok, 7)) << "byte 6 is not examined";
    // Six bytes already hold the whole part that is compared, yet a body shorter than seven is
    // refused.
    EXPECT_FALSE (isHeronBody (ok, 6));
    EXPECT_FALSE (isHeronBody (other, 8));
    EXPECT_FALSE (isHeronBody (nullptr, 10));
}
