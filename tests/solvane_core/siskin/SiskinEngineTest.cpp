/*
 * Checks the Siskin message engine on its own, with no device behind it. makeParamCommand reads a
 * ParameterState to build a message, resolveCommand writes a reply back into one, and the state
 * tells its listeners what changed. Expected bytes and values stand in case tables, and a
 * parameter that a reply case does not name must keep its default. Further tests cover the packing
 * of 8-bit data into 7-bit bytes, the size limits of the builders, and the order and content of
 * the parameter, resolver and sync tables.
 */
#include "../FakeAppEnvironment.h"
#include "siskin/SiskinMessages.h"
#include "siskin/SiskinSyncCodes.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Siskin;

namespace
{
/** F0, the Siskin header, the bytes given, F7. */
std::vector<int> siskin (std::initializer_list<int> afterHeader)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
    bytes.insert (bytes.end(), afterHeader);
    bytes.push_back (0xF7);
    return bytes;
}

/** Records every notification it hears. */
struct Recorder : public ParameterListener
{
    void onParameterChanged (Parameter p, std::uint16_t value) override
    {
        // Recorded before the hook runs, so the value counts as heard even if the hook removes
        // this listener.
        heard.push_back ({ (int) p, (int) value });

        if (onHeard)
            onHeard();
    }

    std::vector<std::pair<int, int>> heard;
    std::function<void()> onHeard;
};

// The list must hold at least the command byte, as bytes[0] is read without a check; the rest is
// passed on as data.
bool resolve (ParameterState& state, std::initializer_list<int> reply)
{
    std::vector<std::uint8_t> bytes (reply.begin(), reply.end());
    return resolveCommand (bytes[0], bytes.data() + 1, (int) bytes.size() - 1, state);
}
} // namespace

//==============================================================================
TEST (SiskinEngine, BuildsEachMessageFormFromTheTables)
{
    struct Case
    {
        const char* what;
        // Where a command carries a group, naming one member sends the whole group. PAD4BankBCC
        // goes out as index 0B (3 for the fourth pad plus 8 for bank B), then note 3C, CC 07 and
        // PC 00, the note and PC being the state's defaults.
        Parameter parameter;
        std::vector<std::pair<Parameter, int>> values;
        // A request leaves the values out but keeps the index where the command has one:
        // Knob1BankAMax asks with 32 00.
        bool request;
        std::vector<int> expected;
    };

    // ArpTempo and Luminance travel as three bytes: the top bits, then the high and the low byte
    // with theirs cleared. 300 is 0x012C, whose bytes are both below 0x80, so it goes as 00 01 2C.
    // 200 is 0x00C8; the low byte loses its top bit, which becomes bit 1 of the first byte, giving
    // 02 00 48.
    const Case cases[] {
        { "ArpTempo 200", ArpTempo, { { ArpTempo, 200 } }, false, siskin ({ 0x16, 0x02, 0x00, 0x48 }) },
        { "ArpTempo 300", ArpTempo, { { ArpTempo, 300 } }, false, siskin ({ 0x16, 0x00, 0x01, 0x2C }) },
        { "Luminance 255", Luminance, { { Luminance, 255 } }, false, siskin ({ 0x4B, 0x02, 0x00, 0x7F }) },
        { "Luminance 200", Luminance, { { Luminance, 200 } }, false, siskin ({ 0x4B, 0x02, 0x00, 0x48 }) },
        { "ArpTempo request", ArpTempo, {}, true, siskin ({ 0x16 }) },
        { "KeyBoardMidiChannel request", KeyBoardMidiChannel, {}, true, siskin ({ 0x1B }) },
        { "KeyBoardMidiChannel 3", KeyBoardMidiChannel, { { KeyBoardMidiChannel, 3 } }, false, siskin ({ 0x1B, 0x03 }) },
        { "thru request", Dout2USB, {}, true, siskin ({ 0x4A }) },
        { "thru value", Din2Dout, { { Din2Dout, 1 } }, false, siskin ({ 0x4A, 0x00, 0x01, 0x00 }) },
        { "PAD4BankBCC request", PAD4BankBCC, {}, true, siskin ({ 0x40, 0x0B }) },
        { "PAD4BankBCC value", PAD4BankBCC, { { PAD4BankBCC, 7 } }, false, siskin ({ 0x40, 0x0B, 0x3C, 0x07, 0x00 }) },
        { "Pad3 Bank B note", PAD3BankBNote, { { PAD3BankBNote, 62 }, { PAD3BankBCC, 5 }, { PAD3BankBPC, 9 } }, false,
          siskin ({ 0x40, 0x0A, 0x3E, 0x05, 0x09 }) },
        { "Knob3BankBMin 5", Knob3BankBMin, { { Knob3BankBMin, 5 } }, false, siskin ({ 0x31, 0x0A, 0x05 }) },
        { "Knob1BankAMax request", Knob1BankAMax, {}, true, siskin ({ 0x32, 0x00 }) },
        { "JoyStickYLeftCC request", JoyStickYLeftCC, {}, true, siskin ({ 0x41, 0x01 }) },
        { "JoyStickXMode value", JoyStickXMode, { { JoyStickXMode, 2 }, { JoyStickXRightCC, 9 } }, false,
          siskin ({ 0x41, 0x00, 0x02, 0x00, 0x00, 0x09 }) },
        { "EffectChorus request", EffectChorus, {}, true, siskin ({ 0x34, 0x02 }) },
        { "EffectFilter value", EffectFilter, { { EffectFilter, 100 } }, false, siskin ({ 0x34, 0x06, 0x64 }) },
        { "FavouriteIndex", FavouriteIndex, { { FavouriteIndex, 3 } }, false, siskin ({ 0x00 }) },
        { "FavouriteRead", FavouriteRead, { { FavouriteIndex, 2 } }, false, siskin ({ 0x42, 0x02 }) },
        { "FavouriteSend", FavouriteSend, { { FavouriteIndex, 2 } }, false, siskin ({ 0x43, 0x02 }) },
        { "FactoryReset", FactoryReset, {}, false, siskin ({ 0x7D }) },
        { "PadBank 1", PadBank, { { PadBank, 1 } }, false, siskin ({ 0x46, 0x01 }) },
        { "ArpSwitch 1", ArpSwitch, { { ArpSwitch, 1 } }, false, siskin ({ 0x10, 0x01 }) },
        { "MidiOutClock 3", MidiOutClock, { { MidiOutClock, 3 } }, false, siskin ({ 0x4D, 0x03 }) },
    };

    for (const auto& c : cases)
    {
        ParameterState state;
        // The state may need another parameter than the one sent: FavouriteRead and FavouriteSend
        // carry FavouriteIndex, so index 2 gives 42 02 and 43 02.
        for (auto [p, v] : c.values)
            state.setValue (p, (std::uint16_t) v);

        EXPECT_EQ (bytesOf (makeParamCommand (c.parameter, &state, c.request)), c.expected) << c.what;
    }
}

TEST (SiskinEngine, ResolvesRepliesIntoTheState)
{
    struct Case
    {
        const char* what;
        std::vector<int> reply;
        std::vector<std::pair<Parameter, int>> expected; // every other parameter keeps its default
        // What resolveCommand returns: true for tempo and luminance with all three bytes there,
        // false in the other rows, even where a value was set.
        bool threeByteForm;
    };

    // Bytes are taken in order as far as both the reply and the group reach: a pad reply cut after
    // its note sets the note alone, and a knob's second value byte is ignored. The three-byte form
    // is all or nothing, so tempo with two bytes changes nothing. In 16 02 00 48 bit 1 of the 02
    // gives 48 its top bit back, which makes 200.
    const Case cases[] {
        { "knob minimum", { 0x31, 0x0F, 0x64 }, { { Knob8BankBMin, 100 } }, false },
        { "thru switches", { 0x4A, 0x01, 0x02, 0x00 }, { { Din2USB, 1 }, { Din2Dout, 2 } }, false },
        { "pad 3 of bank A", { 0x40, 0x03, 0x3E, 0x05, 0x06 }, { { PAD4BankANote, 62 }, { PAD4BankACC, 5 }, { PAD4BankAPC, 6 } }, false },
        { "a cut pad reply sets what it holds", { 0x40, 0x03, 0x3E }, { { PAD4BankANote, 62 } }, false },
        { "joystick Y", { 0x41, 0x01, 0x02, 0x03, 0x04, 0x05 },
          { { JoyStickYMode, 2 }, { JoyStickYSingleCC, 3 }, { JoyStickYLeftCC, 4 }, { JoyStickYRightCC, 5 } }, false },
        { "effect", { 0x34, 0x07, 0x11 }, { { EffectResonance, 17 } }, false },
        { "tempo in three bytes", { 0x16, 0x02, 0x00, 0x48 }, { { ArpTempo, 200 } }, true },
        { "luminance in three bytes", { 0x4B, 0x00, 0x00, 0x10 }, { { Luminance, 16 } }, true },
        { "tempo with two bytes", { 0x16, 0x01, 0x2C }, {}, false },
        { "luminance with one byte", { 0x4B, 0x05 }, {}, false },
        { "favourite recall", { 0x42, 0x01 }, {}, false },
        { "product reply", { 0x00, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03 }, {}, false },
        { "unknown command", { 0x5E, 0x01 }, {}, false },
        { "unknown pad", { 0x40, 0x20, 0x01, 0x02, 0x03 }, {}, false },
        { "knob value past its row", { 0x30, 0x02, 0x09, 0x33 }, { { Knob3BankACC, 9 } }, false },
    };

    for (const auto& c : cases)
    {
        ParameterState state;
        const ParameterState defaults;
        std::vector<std::uint8_t> bytes (c.reply.begin(), c.reply.end());
        EXPECT_EQ (resolveCommand (bytes[0], bytes.data() + 1, (int) bytes.size() - 1, state), c.threeByteForm) << c.what;

        // All parameters are compared, so a value written to the wrong one fails just as a missing
        // one does.
        for (int p = 0; p < numParameters; ++p)
        {
            int expected = defaults.getValue ((Parameter) p);
            for (auto [q, v] : c.expected)
                if (q == p)
                    expected = v;

            EXPECT_EQ (state.getValue ((Parameter) p), expected) << c.what << ", " << ParamTable[p].name;
        }
    }

    ParameterState state;
    // The length decides, not the pointer: with length 0 the byte 5 below must stay unread and the
    // channel remains 0.
    EXPECT_FALSE (resolveCommand (0x1B, nullptr, 0, state)) << "no data";
    const std::uint8_t one = 5;
    EXPECT_FALSE (resolveCommand (0x1B, &one, 0, state));
    EXPECT_EQ (state.getValue (KeyBoardMidiChannel), 0);
}

TEST (SiskinEngine, OnlyChangesAreReportedNewestListenerFirst)
{
    ParameterState state;
    Recorder first, second;
    state.addListener (&first);
    state.addListener (&second);
    // Adding a listener again neither doubles it nor moves it to the front: first is called once,
    // and still after second.
    state.addListener (&first); // once only

    std::vector<const Recorder*> order;
    first.onHeard = [&] { order.push_back (&first); };
    second.onHeard = [&] { order.push_back (&second); };

    // The same value arrives three times, twice by reply and once by setValue; the first arrival
    // alone is a change and is reported.
    resolve (state, { 0x1B, 0x05 });
    resolve (state, { 0x1B, 0x05 });
    state.setValue (KeyBoardMidiChannel, 5);
    resolve (state, { 0x16, 0x00, 0x00, 0x3C }); // 60, the default: no change

    EXPECT_EQ (first.heard, (std::vector<std::pair<int, int>> { { KeyBoardMidiChannel, 5 } }));
    EXPECT_EQ (order, (std::vector<const Recorder*> { &second, &first }));

    state.removeListener (&second);
    state.removeListener (&second); // not registered: ignored
    state.setValue (Gate, 2);
    EXPECT_EQ (second.heard.size(), 1u);
    EXPECT_EQ (first.heard.size(), 2u);
}

TEST (SiskinEngine, ListenersMayLeaveDuringANotification)
{
    ParameterState state;
    Recorder a, b, c;
    state.addListener (&a);
    state.addListener (&b);
    state.addListener (&c);

    // c, heard first, removes itself and b: b is not called after its removal, a still is.
    c.onHeard = [&] { state.removeListener (&c); state.removeListener (&b); };
    // Newest first means c, b, a. The hook takes two entries out while the notification is under
    // way, so the walk must cope with a shrinking list: it may neither call b nor miss a.
    state.setValue (Octave, 3);

    EXPECT_EQ (c.heard.size(), 1u);
    EXPECT_TRUE (b.heard.empty());
    EXPECT_EQ (a.heard.size(), 1u);
    EXPECT_EQ (state.getNumListeners(), 1);
}

TEST (SiskinEngine, ResettingReportsOnlyWhatChanged)
{
    ParameterState state;
    state.setValue (Gate, 7);
    state.setValue (ArpTempo, 120);
    state.setValue (Luminance, 255); // already its default

    Recorder silent;
    state.addListener (&silent);
    state.resetToDefaults (false);
    EXPECT_TRUE (silent.heard.empty());
    EXPECT_EQ (state.getValue (Gate), 0);
    state.removeListener (&silent);

    state.setValue (Gate, 7);
    state.setValue (ArpTempo, 120);
    Recorder recorder;
    state.addListener (&recorder);
    state.resetToDefaults (true);
    // The values reported are the defaults now in force, not the 7 and 120 they replace. Luminance
    // was already at 255 and is not reported.
    EXPECT_EQ (recorder.heard, (std::vector<std::pair<int, int>> { { Gate, 0 }, { ArpTempo, 60 } }));
}

TEST (SiskinEngine, StartsWithTheTablesDefaults)
{
    const ParameterState state;

    for (int p = 0; p < numParameters; ++p)
    {
        // Pad parameters come in threes, note, CC and PC, from PAD1BankANote on, and the notes
        // alone start at 60. PAD4BankBCC is number 70: (70 - 36) % 3 is 1, a CC, so 0 is expected.
        int expected = 0;
        if (p == Luminance)
            expected = 255;
        else if (p == ArpTempo || (p >= PAD1BankANote && p <= PAD8BankBPC && (p - PAD1BankANote) % 3 == 0))
            expected = 60;

        EXPECT_EQ (state.getValue ((Parameter) p), expected) << ParamTable[p].name;
    }

    EXPECT_EQ (state.getValue ((Parameter) 511), 0);
}

//==============================================================================
TEST (SiskinEngine, PacksSevenInEight)
{
    // Each group of up to seven bytes gains one byte for its top bits: 7 become 8, while 8 make
    // two groups and become 10.
    const std::uint8_t seven[7] {}, eight[8] {};
    std::uint8_t out[1200];
    EXPECT_EQ (data_to_sysex (seven, out, 7), 8);
    EXPECT_EQ (data_to_sysex (eight, out, 8), 10);
    EXPECT_EQ (data_to_sysex (eight, out, 0), 0);

    // The top-bits byte comes first, and its bit 0 belongs to the first data byte: 80 01 becomes
    // 01 00 01.
    const std::uint8_t two[] { 0x80, 0x01 };
    ASSERT_EQ (data_to_sysex (two, out, 2), 3);
    EXPECT_EQ (std::vector<int> (out, out + 3), (std::vector<int> { 0x01, 0x00, 0x01 }));

    // A fixed seed gives the same data on each run, so a failing length can be repeated.
    juce::Random random (14);

    // 223 is the longest data whose packed length fits the 8-bit argument of sysex_to_data: 31
    // full groups and one of six make 31 * 8 + 7 = 255. At 224 the packed length would be 256,
    // which the cast turns into 0.
    for (int length = 0; length <= 223; ++length)
    {
        // The spare byte gives data() real storage to point at when length is 0.
        std::vector<std::uint8_t> data ((size_t) length + 1);
        for (auto& b : data)
            b = (std::uint8_t) random.nextInt (256);

        std::uint8_t packed[300], back[300];
        const auto packedLength = data_to_sysex (data.data(), packed, (std::uint16_t) length);
        ASSERT_LE (packedLength, 255);

        for (int i = 0; i < packedLength; ++i)
            ASSERT_LT (packed[i], 0x80);

        ASSERT_EQ (sysex_to_data (packed, back, (std::uint8_t) packedLength), length);
        EXPECT_TRUE (std::equal (data.begin(), data.begin() + length, back)) << length;
    }

    const std::uint8_t lone[] { 0x7F };
    EXPECT_EQ (sysex_to_data (lone, out, 1), 0) << "a lone top-bits byte yields nothing";
}

TEST (SiskinEngine, BuildersRefuseDataPastTheirLimits)
{
    std::vector<std::uint8_t> data (1100, 0x11);

    // A refused message comes back empty, with data size 0. The limit is 1016 bytes after header
    // and command, counted as sent: 889 raw bytes are 127 full groups and pack to exactly 1016,
    // while 890 would need 1018.
    EXPECT_EQ (createMessage (0x20, data.data(), 1016).getSysExDataSize(), 8 + 1016);
    EXPECT_EQ (createMessage (0x20, data.data(), 1017).getSysExDataSize(), 0);
    EXPECT_EQ (createSysExMessage (0x20, data.data(), 889).getSysExDataSize(), 8 + 1016);
    EXPECT_EQ (createSysExMessage (0x20, data.data(), 890).getSysExDataSize(), 0);
    EXPECT_EQ (bytesOf (createSysExMessage (0x01, nullptr, 0)), siskin ({ 0x01 }));
    EXPECT_EQ (bytesOf (createMessage (0x74, 0, true)), siskin ({ 0x74 }));
    EXPECT_EQ (bytesOf (createMessage (0x74, 0, false)), siskin ({ 0x74, 0x00 }));
}

TEST (SiskinEngine, FixedMessages)
{
    const std::uint8_t chunk[] { 0x80, 0x01 };
    EXPECT_EQ (bytesOf (ProductRequest()), siskin ({ 0x00 }));
    EXPECT_EQ (bytesOf (RequestBootLoaderMode()), siskin ({ 0x77 }));
    EXPECT_EQ (bytesOf (BootLoaderStatus (true)), siskin ({ 0x74 }));
    EXPECT_EQ (bytesOf (BootLoaderStatus (false)), siskin ({ 0x74, 0x00 }));
    // Chunks are packed on the way out: 80 01 goes as 01 00 01, and its first byte alone as 01 00.
    // An empty chunk leaves just the command.
    EXPECT_EQ (bytesOf (FirmwareUpdateStart (chunk, 2)), siskin ({ 0x01, 0x01, 0x00, 0x01 }));
    EXPECT_EQ (bytesOf (FirmwareUpdateContinue (chunk, 0)), siskin ({ 0x02 }));
    EXPECT_EQ (bytesOf (FirmwareUpdateEnd (chunk, 1)), siskin ({ 0x03, 0x01, 0x00 }));

    std::vector<std::uint8_t> full (128, 0xFF);
    // 128 bytes are 18 full groups and one of two: 18 * 8 + 3 = 147, and header and command add 8.
    EXPECT_EQ (FirmwareUpdateContinue (full.data(), 128).getSysExDataSize(), 155);
}

//==============================================================================
TEST (SiskinTables, RowsAsTheProtocolGivesThem)
{
    struct Row
    {
        int number;
        const char* name;
        int defaultValue, minValue, maxValue;
    };

    const Row rows[] {
        { 0, "PadMidiChannel", 0, 0, 15 },   { 1, "KeyBoardMidiChannel", 0, 0, 15 }, { 2, "Transpose", 0, 0, 25 },
        { 3, "Octave", 0, 0, 9 },            { 4, "PitchBandRang", 0, 0, 13 },       { 7, "Din2USB", 0, 0, 2 },
        { 9, "Dout2USB", 0, 0, 2 },          { 12, "KeyBoardSound", 0, 0, 127 },     { 14, "Luminance", 255, 0, 255 },
        { 17, "PadBank", 0, 0, 1 },          { 24, "ArpTempo", 60, 20, 300 },        { 27, "ArpTrigger", 0, 0, 2 },
        { 28, "EffectFilter", 0, 0, 127 },   { 35, "EffectEQHigh", 0, 0, 127 },      { 36, "PAD1BankANote", 60, 0, 127 },
        { 70, "PAD4BankBCC", 0, 0, 127 },    { 83, "PAD8BankBPC", 0, 0, 127 },       { 84, "JoyStickXMode", 0, 0, 2 },
        { 91, "JoyStickYRightCC", 0, 0, 127 }, { 92, "Knob1BankACC", 0, 0, 127 },    { 123, "Knob3BankBMin", 0, 0, 127 },
        { 139, "Knob8BankBMax", 0, 0, 127 }, { 140, "FavouriteIndex", 0, 0, 7 },     { 141, "FavouriteRead", 0, 0, 1 },
        { 142, "FavouriteSend", 0, 0, 1 },   { 143, "FactoryReset", 0, 0, 1 },
    };

    for (const auto& r : rows)
    {
        // Looked up by parameter number, so position is checked as well as content: a row inserted
        // in the middle would shift those after it.
        const auto& spec = ParamTable[r.number];
        EXPECT_STREQ (spec.name, r.name);
        EXPECT_EQ (spec.defaultValue, r.defaultValue) << r.name;
        EXPECT_EQ (spec.minValue, r.minValue) << r.name;
        EXPECT_EQ (spec.maxValue, r.maxValue) << r.name;
        EXPECT_EQ (spec.uiMap, nullptr);
    }

    // The resolver's rows by command: 24 single-value commands, 8 effects, 16 pads, 2 axes, 16 knobs thrice.
    std::map<int, int> rowsPerCommand;
    for (const auto& row : ResolverTable)
        ++rowsPerCommand[row.command];

    // Checked before the lookups with [] below, which would add an entry for a missing command and
    // so change the size.
    EXPECT_EQ (rowsPerCommand.size(), 24u + 6u);
    for (int command : { 0x34, 0x40, 0x41, 0x30, 0x31, 0x32 })
        EXPECT_EQ (rowsPerCommand[command], (std::map<int, int> { { 0x34, 8 }, { 0x40, 16 }, { 0x41, 2 }, { 0x30, 16 }, { 0x31, 16 }, { 0x32, 16 } })[command]);
    // These commands have no row. Tempo and luminance, 0x16 and 0x4B, still set values, but
    // through the three-byte form; a favourite recall or a product reply changes no parameter.
    for (int command : { 0x00, 0x16, 0x4B, 0x42, 0x43, 0x7D })
        EXPECT_EQ (rowsPerCommand.count (command), 0u) << command;
}

TEST (SiskinTables, SyncListsWalkTheProtocolsOrder)
{
    std::vector<int> device;
    for (auto p : syncDeviceParam)
        device.push_back (p);

    // The order is part of the check: PadBank, 17, goes before Luminance, 14. Dout2USB, 9, has no
    // entry because the 0x4A message of entry 7 carries all three thru switches. The pads are
    // listed value by value, 36 to 83, though each pad message carries three of them.
    std::vector<int> expectedDevice { 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 17, 14, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27 };
    for (int p = 36; p <= 83; ++p)
        expectedDevice.push_back (p);
    EXPECT_EQ (device, expectedDevice);

    std::vector<int> knob;
    for (auto p : syncKnobParam)
        knob.push_back (p);

    // 84 and 88 stand for the two joystick axes, whose messages each carry a mode and three CC
    // numbers, so the six CC parameters need no entries. The 48 knob numbers are listed one by
    // one, as each has a message of its own.
    std::vector<int> expectedKnob { 15, 16, 28, 29, 30, 31, 32, 33, 34, 35, 84, 88 };
    for (int p = 92; p <= 139; ++p)
        expectedKnob.push_back (p);
    EXPECT_EQ (knob, expectedKnob);
}
