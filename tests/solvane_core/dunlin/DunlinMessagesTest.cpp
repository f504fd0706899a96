/*
 * Checks the bytes that the Dunlin message builders produce and the packing that lets 8-bit data
 * travel in 7-bit bytes, without a device or a job. Expected messages are made by wire(), which
 * puts the fixed frame around a command and its payload, and packed data comes from pack(), which
 * also watches for writes past the end. The first tests cover short messages, the next ones
 * packing and unpacking alone, and the last one joins both in the firmware messages. The tests
 * share no state, so they can run in any order.
 */
#include "../FakeAppEnvironment.h"
#include "common/SevenInEight.h"
#include "dunlin/DunlinDeviceMidiHandlerV010000.h"
#include "dunlin/DunlinParameterTableV010000.h"

#include <gtest/gtest.h>

using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;
using Bytes = std::vector<int>;

namespace
{
// Puts F0 and the five header bytes before the body and F7 after it, so wire ({ 0x23, 0x64 })
// gives nine bytes. The body is taken as it stands: a value that a builder masks must be written
// here already masked.
Bytes wire (std::initializer_list<int> body)
{
    Bytes bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48 };
    bytes.insert (bytes.end(), body.begin(), body.end());
    bytes.push_back (0xF7);
    return bytes;
}

std::vector<unsigned char> pack (const std::vector<unsigned char>& data)
{
    // The buffer is one byte longer than the packed size and filled with 0xEE. Packed bytes stay
    // below 0x80, so a changed last byte shows a write past the end. The final resize cuts this
    // guard off.
    std::vector<unsigned char> out ((size_t) Solvane::SevenInEight::packedSize ((int) data.size()) + 1, 0xEE);
    const int n = Handler::data_to_sysex (data.data(), out.data(), (unsigned short) data.size());
    EXPECT_EQ (out.back(), 0xEE) << "nothing written past the packed length";
    out.resize ((size_t) n);
    return out;
}
} // namespace

TEST (DunlinMessages, ProtocolBuildersGiveTheirExactBytes)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        Bytes expected;
    };

    // In these cases a true flag gives the request form, the command alone, while false adds a
    // value byte, even when that value is 0. The last case shows the masking: 0xC1 without bit 7
    // is 0x41.
    const Case cases[] = {
        { "product request", Handler::ProductRequest(), wire ({ 0x00 }) },
        { "store, write form", Handler::Store (false), wire ({ 0x72, 0x00 }) },
        { "store, request form", Handler::Store (true), wire ({ 0x72 }) },
        { "enter bootloader", Handler::RequestBootLoaderMode(), wire ({ 0x77 }) },
        { "bootloader status request", Handler::BootLoaderStatus (true), wire ({ 0x74 }) },
        { "bootloader status, write form", Handler::BootLoaderStatus (false), wire ({ 0x74, 0x00 }) },
        { "Row B step 4, write form", Handler::seqSteps_CHB_row_CHB_4 (100, false), wire ({ 0x23, 0x64 }) },
        { "Row B step 4, request ignores the value", Handler::seqSteps_CHB_row_CHB_4 (100, true), wire ({ 0x23 }) },
        { "scale", Handler::otherSettings_otherSettings_Scale (3, false), wire ({ 0x51, 0x03 }) },
        { "keyboard display request", Handler::keyBoard_panel_keybed_kv (0, true), wire ({ 0x44 }) },
        { "firmware start without data is a request", Handler::FirmwareUpdateStart (nullptr, 0), wire ({ 0x01 }) },
        { "a value never carries bit 7", Handler::CreateMessage (0x10, 0xC1, false), wire ({ 0x10, 0x41 }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;
}

TEST (DunlinMessages, EveryParameterBuilderCarriesItsOwnIdentifier)
{
    using Builder = juce::MidiMessage (*) (unsigned char, bool);
    // Twelve builders with one signature, so one loop can call them all. The step rows are sampled
    // at their ends, where a shifted identifier would show.
    const std::pair<Builder, int> builders[] = {
        { &Handler::seqSteps_CHA_row_CHA_1, 0x10 }, { &Handler::seqSteps_CHA_row_CHA_8, 0x17 },
        { &Handler::seqSteps_CHB_row_CHB_1, 0x20 }, { &Handler::seqSteps_CHC_row_CHC_8, 0x37 },
        { &Handler::keyBoard_panel_CHA_out_A_out, 0x41 }, { &Handler::keyBoard_panel_CHC_out_C_out, 0x43 },
        { &Handler::rowCSettings_rowc_settings_mode_RowCMode, 0x45 },
        { &Handler::rowCSettings_rowc_settings_cc_num_CCNum, 0x46 },
        { &Handler::midiSettings_midiSettings_ch_A_midi_channel, 0x47 },
        { &Handler::midiSettings_midiSettings_ch_C_midi_channel, 0x48 },
        { &Handler::midiSettings_midiSettings_ch_A_midi_channel_source, 0x49 },
        { &Handler::otherSettings_otherSettings_TrigLevelMode, 0x50 },
    };

    for (auto [builder, id] : builders)
    {
        // The same value goes to both forms: the write must carry the 9 and the request must drop
        // it.
        EXPECT_EQ (bytesOf (builder (9, false)), wire ({ id, 9 }));
        EXPECT_EQ (bytesOf (builder (9, true)), wire ({ id }));
    }

    // The table names each parameter by its builder's name and holds 35 of them.
    const auto& table = Solvane::DunlinParameterTableV010000::parameters();
    // The tables' pinned key list names the 34 stored commands; the one that is not stored is
    // 0x44, the keyboard.
    ASSERT_EQ (table.size(), 35u);
    EXPECT_STREQ (Solvane::DunlinParameterTableV010000::forCommand (0x23)->componentName, "seqSteps_CHB_row_CHB_4");
    EXPECT_STREQ (Solvane::DunlinParameterTableV010000::forCommand (0x23)->description, "CHB_rowCHB_4");
    EXPECT_EQ (Solvane::DunlinParameterTableV010000::stored().size(), 34u);
    // 0x40 lies in the gap between 0x37 and 0x41. An unknown command gives a null pointer, so
    // callers have to know the command or check the result.
    EXPECT_EQ (Solvane::DunlinParameterTableV010000::forCommand (0x40), nullptr);
}

TEST (DunlinPacking, ExamplesPackAsTheWireExpects)
{
    struct Case
    {
        std::vector<unsigned char> data;
        std::vector<unsigned char> packed;
    };

    // Up to seven bytes form a group, led by a byte that collects their high bits, the first data
    // byte in bit 0. For 0x80, 0x01, 0xFF, bits 0 and 2 are set, giving 0x05, and the data follows
    // as 0x00, 0x01, 0x7F. An eighth byte opens a new group with a leading byte of its own, so
    // eight bytes become ten.
    const Case cases[] = {
        { {}, {} },
        { { 0x80, 0x01, 0xFF }, { 0x05, 0x00, 0x01, 0x7F } },
        { { 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x08 }, { 0x7F, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 } },
        { { 1, 2, 3, 4, 5, 6, 7 }, { 0, 1, 2, 3, 4, 5, 6, 7 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pack (c.data), c.packed);

    // Packing writes nothing past the length it returns: not for 0 bytes, nor after a full group.
    unsigned char out[10];
    std::fill (std::begin (out), std::end (out), 0xEE);
    EXPECT_EQ (Handler::data_to_sysex (nullptr, out, 0), 0);
    EXPECT_EQ (out[0], 0xEE);

    const unsigned char seven[] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    std::fill (std::begin (out), std::end (out), 0xEE);
    // Seven bytes fill one group of eight. The untouched ninth byte shows that the leading byte of
    // a next group is not written until there is data for it.
    EXPECT_EQ (Handler::data_to_sysex (seven, out, 7), 8);
    EXPECT_EQ (out[8], 0xEE);

    // 16 full groups of eight bytes, the size of one firmware message's data.
    std::vector<unsigned char> big (112, 0xAA);
    EXPECT_EQ (pack (big).size(), 128u);
}

TEST (DunlinPacking, UnpackingInvertsPackingForEveryLengthUpTo223)
{
    // A fixed seed gives the same data on each run, so a failing length can be repeated.
    juce::Random random (7);

    // 223 bytes need 32 groups and pack to 255, the most that the unsigned char length of
    // sysex_to_data() can hold. With 224 the packed size would be 256, which the cast turns into
    // 0.
    for (int length = 0; length <= 223; ++length)
    {
        std::vector<unsigned char> data ((size_t) length);
        for (auto& b : data)
            b = (unsigned char) random.nextInt (256);

        const auto packed = pack (data);
        ASSERT_EQ ((int) packed.size(), Solvane::SevenInEight::packedSize (length));
        ASSERT_LE (packed.size(), 255u);

        for (auto b : packed)
            ASSERT_LT (b, 0x80) << "length " << length;

        // The spare byte keeps the buffer from being empty at length 0; the returned count then
        // trims it.
        std::vector<unsigned char> back ((size_t) Solvane::SevenInEight::unpackedSize ((int) packed.size()) + 1, 0);
        const auto count = Handler::sysex_to_data (packed.data(), back.data(), (unsigned char) packed.size());
        back.resize (count);
        EXPECT_EQ (back, data) << "length " << length;
    }
}

TEST (DunlinPacking, ShortGroupsYieldOnlyTheBytesPresent)
{
    // Nine packed bytes: a whole group and the header of a second one.
    const unsigned char packed[] = { 0x01, 1, 2, 3, 4, 5, 6, 7, 0x7F };
    unsigned char out[16] = {};
    // The second group has only its leading byte, which yields no data, so nine packed bytes give
    // seven. Bit 0 of the first leading byte is set, which turns the first data byte from 0x01
    // into 0x81.
    EXPECT_EQ (Handler::sysex_to_data (packed, out, 9), 7);
    EXPECT_EQ (out[0], 0x81);
    EXPECT_EQ (Solvane::SevenInEight::unpackedSize (9), 7);

    // A cut group gives one byte less than it holds: three packed bytes give two, and a lone
    // leading byte gives none.
    EXPECT_EQ (Handler::sysex_to_data (packed, out, 3), 2);
    EXPECT_EQ (Handler::sysex_to_data (packed, out, 1), 0);
}

TEST (DunlinMessages, FirmwareChunksPackWholeAndPadded)
{
    std::vector<unsigned char> chunk (112);
    // The sum passes 0x7F at index 6, where 18 + 0x70 is 0x82, so the chunk mixes bytes with and
    // without bit 7 and the leading bytes matter.
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = (unsigned char) (i * 3 + 0x70);

    struct Case
    {
        juce::MidiMessage message;
        int command;
    };

    // The same chunk goes through all three builders, which may differ only in the command byte.
    const Case cases[] = {
        { Handler::FirmwareUpdateStart (chunk.data(), 112), 0x01 },
        { Handler::FirmwareUpdateContinue (chunk.data(), 112), 0x02 },
        { Handler::FirmwareUpdateEnd (chunk.data(), 112), 0x03 },
    };

    for (const auto& c : cases)
    {
        ASSERT_EQ (c.message.getRawDataSize(), 136); // F0, five header bytes, command, 128 packed, F7
        const auto* body = c.message.getSysExData();
        EXPECT_EQ (body[5], c.command);

        unsigned char back[112 + 8] = {};
        // The count is asserted first, so the comparison after it covers 112 bytes that were
        // really unpacked. The packed data starts at index 6, after the header and the command.
        ASSERT_EQ (Handler::sysex_to_data (body + 6, back, 128), 112);
        EXPECT_TRUE (std::equal (chunk.begin(), chunk.end(), back));
    }
}
