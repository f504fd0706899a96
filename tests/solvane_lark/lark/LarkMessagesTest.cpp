/*
 * Checks the Lark's message builders, its seven-bit packing and its tables against values written
 * out by hand. No device or window is made: the builders are static functions, so each result
 * depends on its arguments alone. The tables decide what a sync reads and how each widget starts,
 * and the packing lets eight-bit data travel in MIDI bytes. A changed number here therefore means
 * a changed protocol or stored project.
 */
#include "lark/LarkDeviceMidiHandlerV010100.h"
#include "lark/LarkGuiComponentMapV010000.h"
#include "lark/LarkModelTables.h"
#include "common/SevenInEight.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
using H = LarkDeviceMidiHandlerV010100;
using Bytes = std::vector<int>;

// The raw data includes the F0 and F7 around the message, so expected bytes have to list them too.
// Held as int, the bytes print as numbers when a check fails.
Bytes bytesOf (const juce::MidiMessage& m)
{
    const auto* raw = m.getRawData();
    return Bytes (raw, raw + m.getRawDataSize());
}

// Holds a message that is already built, so one table can mix builders with different parameter
// lists.
struct BuiltCase
{
    const char* name;
    juce::MidiMessage message;
    Bytes expected;
};
} // namespace

TEST (LarkMessages, BuildersAreByteExact)
{
    const unsigned char none[24] = {};
    // The last argument true builds a request, which leaves the value out. Argument order is not
    // wire order and differs between builders: SeqAddNote takes 60, 5, 2 and SeqDeleteNote 5, 2,
    // 60, yet both send sequence 02, step 05, note 3C. Requests differ as well: the length request
    // names no sequence, the info request keeps it, and the erase request sends 00 whatever
    // sequence was passed.
    const BuiltCase cases[] {
        { "out channel set", H::MIDIChannelSettings_Settings_OutChannel (5, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x16, 0x05, 0xF7 } },
        { "out channel request", H::MIDIChannelSettings_Settings_OutChannel (5, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x16, 0xF7 } },
        { "generic as luminosity", H::CreateMessage (0x57, 100, false), bytesOf (H::LEDs_Luminosity (100, false)) },
        { "erase set", H::EraseSequence (3, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x73, 0x03, 0x00, 0xF7 } },
        { "erase request", H::EraseSequence (3, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x73, 0x00, 0xF7 } },
        { "add note", H::SeqAddNote (60, 5, 2, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x68, 0x02, 0x05, 0x3C, 0xF7 } },
        { "delete note", H::SeqDeleteNote (5, 2, 60, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6A, 0x02, 0x05, 0x3C, 0xF7 } },
        { "velocity", H::SeqAddVelocity (60, 2, 127, 0, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x69, 0x00, 0x02, 0x3C, 0x7F, 0xF7 } },
        { "note property", H::SeqNoteProp (0, 2, 60, 3, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6E, 0x00, 0x02, 0x3C, 0x03, 0xF7 } },
        { "ratchet", H::SeqStepRatchet (0, 2, 1, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x58, 0x00, 0x02, 0x01, 0xF7 } },
        { "length", H::SeqLength (16, 2, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6B, 0x02, 0x10, 0xF7 } },
        { "swing", H::SeqSwing (50, 1, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6C, 0x01, 0x32, 0xF7 } },
        { "gate", H::SeqGateLen (3, 1, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6D, 0x01, 0x03, 0xF7 } },
        { "length request", H::SeqLength (16, 2, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6B, 0xF7 } },
        { "info request", H::SeqInfo (1, 0, 0, 0, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6F, 0x01, 0xF7 } },
        { "info set", H::SeqInfo (1, 16, 3, 50, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x6F, 0x01, 0x10, 0x03, 0x32, 0xF7 } },
        { "step request", H::SeqGetSetById (1, 4, 0, none, 24, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x71, 0x01, 0x04, 0xF7 } },
        { "bootloader status", H::BootLoaderStatus (true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x74, 0xF7 } },
        { "restart", H::RequestBootLoaderMode(), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x77, 0xF7 } },
        { "store", H::Store (false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x72, 0x00, 0xF7 } },
        { "product", H::ProductRequest(), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x00, 0xF7 } },
        { "tempo is no message", H::Status_Status_BPM (120, false), { 0xF0, 0xF7 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;

    // A written step: sequence, step, ratchet and 24 note bytes, 33 bytes between F0 and F7.
    EXPECT_EQ (H::SeqGetSetById (1, 4, 2, none, 24, false).getSysExDataSize(), 33);
}

TEST (LarkMessages, EverySettingBuilderCarriesItsCommand)
{
    using Builder = juce::MidiMessage (*) (unsigned char, bool);
    // These builders share one signature, value and request flag, so plain function pointers can
    // hold them. A builder paired with the wrong command would read or write another setting on
    // the controller.
    const std::pair<Builder, int> table[] {
        { H::MIDIChannelSettings_Settings_InChannel, 0x07 }, { H::MIDIChannelSettings_Settings_Thru, 0x08 },
        { H::SustainPedal_SustainPedal_Mode, 0x09 }, { H::SustainPedal_SustainPedal_User, 0x0A },
        { H::SustainPedal_SustainPedal_CCLow, 0x0B }, { H::SustainPedal_SustainPedal_CCHigh, 0x0C },
        { H::SustainPedal_SustainPedal_CCNum, 0x0D }, { H::HoldSwitch_HoldSwitch_Mode, 0x0E },
        { H::HoldSwitch_HoldSwitch_Function, 0x0F }, { H::SustainPedal_SustainPedal_Function, 0x10 },
        { H::Mod_SMod_MIDICh, 0x13 }, { H::Mod_SMod_CCNum, 0x14 }, { H::Pitch_Pitch_Pitch, 0x15 },
        { H::MIDIChannelSettings_Settings_OutChannel, 0x16 }, { H::Velocity_Velocity_Curve, 0x19 },
        { H::AfterTouch_AfterTouch_Curve, 0x1A }, { H::Clock_Clock_Mode, 0x20 },
        { H::Transposition_Transposition_InputChannel, 0x21 }, { H::TapTempo_TapTempo_Count, 0x22 },
        { H::Clock_Clock_Start, 0x23 }, { H::Play_Transposition_NextSeq, 0x24 }, { H::Play_Transposition_ArmtoStart, 0x25 },
        { H::Transposition_Transposition_Latch, 0x26 }, { H::Transposition_Transposition_InputPort, 0x27 },
        { H::Rate_Rate_Rate, 0x28 }, { H::Velocity_Velocity_Value, 0x29 }, { H::Velocity_Velocity_Fixedvalue, 0x2A },
        { H::Transposition_Transposition_CenterPitch, 0x2B }, { H::Sequencer_Sequencer_RandomMode, 0x2C },
        { H::Arpeggiator_Arpeggiator_RandomMode, 0x2D }, { H::Gate_Pitch_Output, 0x46 }, { H::Gate_Gate_Output, 0x47 },
        { H::Gate_Pitch_OneVMidiNote, 0x4A }, { H::Gate_Pitch_ZeroVMidiNote, 0x4C }, { H::Gate_Pitch_NotePriority, 0x4D },
        { H::Gate_Mod_Source, 0x4E }, { H::Gate_Mod_MaxVoltage, 0x4F }, { H::Gate_Pitch_Range, 0x50 },
        { H::LEDs_Luminosity, 0x57 }, { H::Mode_TrasportMode_Mode, 0x60 }, { H::Stop_TrasportStop_MIDICh, 0x61 },
        { H::Rec_TrasportRec_MIDICh, 0x62 }, { H::Play_TrasportPlay_MIDICh, 0x63 }, { H::Stop_TrasportStop_CCnum, 0x64 },
        { H::Rec_TrasportRec_CCnum, 0x65 }, { H::Play_TrasportPlay_CCnum, 0x66 }, { H::Mode_TrasportMode_PlayPause, 0x67 },
    };

    // The same 47 commands as the sync order further down, so each setting a sync reads has its
    // builder checked here.
    ASSERT_EQ (std::size (table), 47u);

    for (auto& [build, command] : table)
    {
        // The value goes out unchanged as one byte behind the command.
        EXPECT_EQ (bytesOf (build (9, false)), (Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, command, 0x09, 0xF7 })) << command;
        // A request drops the 9: a message with a value in it would be a write.
        EXPECT_EQ (bytesOf (build (9, true)), (Bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x42, command, 0xF7 })) << command;
    }
}

TEST (LarkMessages, PackingMatchesTheWireAndRoundTrips)
{
    // Each group of up to seven bytes is led by one byte that collects their top bits, lowest bit
    // first. Here the first, third, fifth and seventh have theirs set: 1 + 4 + 16 + 64 = 0x55. The
    // eighth byte starts a second group, whose leading byte is 0x00.
    const unsigned char data[] { 0x81, 0x02, 0x83, 0x04, 0x85, 0x06, 0x87, 0x08 };
    unsigned char packed[10] = {};
    ASSERT_EQ (H::data_to_sysex (data, packed, 8), 10);
    EXPECT_EQ (Bytes (packed, packed + 10), (Bytes { 0x55, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 }));

    // One extra byte for each group begun: 56 bytes are 8 groups and make 64, while 8 bytes are 2
    // groups and make 10. No data needs no leading byte.
    const struct { int length, packedLength; } sizes[] { { 56, 64 }, { 7, 8 }, { 8, 10 }, { 0, 0 } };
    for (auto s : sizes)
        EXPECT_EQ (SevenInEight::packedSize (s.length), s.packedLength) << s.length;

    // 223 is the longest input whose packed size fits the one-byte length that sysex_to_data
    // takes: 223 bytes are 32 groups, and 223 + 32 = 255. One byte more would pack to 256.
    for (int length = 0; length <= 223; ++length)
    {
        // One spare element each, so that even at length 0 the two output buffers are not empty.
        std::vector<unsigned char> in ((size_t) length), out ((size_t) SevenInEight::packedSize (length) + 1), back ((size_t) length + 1);
        // The product wraps around at 256 and shifts with the length, so top bits turn up set and
        // clear in changing places.
        for (int i = 0; i < length; ++i)
            in[(size_t) i] = (unsigned char) (i * 37 + length);

        const int n = H::data_to_sysex (in.data(), out.data(), (unsigned short) length);
        ASSERT_LE (n, 255);
        // A byte of 0x80 or above would be taken for a MIDI status byte and break the message.
        for (int i = 0; i < n; ++i)
            ASSERT_LT (out[(size_t) i], 0x80);
        // Unpacking works out the original length from the packed one alone, so partly filled last
        // groups must come out right too.
        ASSERT_EQ (H::sysex_to_data (out.data(), back.data(), (unsigned char) n), length);
        EXPECT_TRUE (std::equal (in.begin(), in.end(), back.begin())) << length;
    }
}

TEST (LarkMessages, TablesAsTheProtocolListsThem)
{
    const std::vector<int> syncOrder { 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0D, 0x0B, 0x0C, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19,
                                       0x29, 0x2A, 0x28, 0x20, 0x23, 0x22, 0x24, 0x25, 0x2B, 0x27, 0x21, 0x26, 0x2D, 0x2C, 0x47, 0x46,
                                       0x4A, 0x4C, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x67, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57 };
    // Comparing vectors checks the order as well as the content. It is not numeric order: 0x16 is
    // read first and 0x57 last.
    EXPECT_EQ (larkGuiv110_codes, syncOrder);
    // In hexadecimal 0x6B, 0x6C and 0x6D, the commands for length, swing and gate.
    EXPECT_EQ (larkSeqGuiV010000_codes, (std::vector<int> { 107, 108, 109 }));

    // Widget type 1 is a slider, 0 a combo box; a slider row with mapping 0 would never take a value.
    const struct { int code; const char* component; const char* key; int widgetType, comboMapping, updateFlags; juce::var defaultValue; } rows[] {
        { 107, "seqLengthSlider", "Lark-0048", 1, 1, 3, 0.0 },
        { 108, "seqSwingSlider", "Lark-0049", 1, 1, 0, 50.0 },
        { 109, "seqGateComboBox", "Lark-0050", 0, 0, 0, "90%" },
    };

    for (auto& r : rows)
    {
        // A code the map lacks makes at() throw, which fails the test instead of reading a missing
        // row.
        const auto& row = larkSeqGuiComponentMapV010000.at ((LarkSeqGuiV010000) r.code);
        // Wrapped in juce::String so that the text is compared and not the address of a literal.
        EXPECT_EQ (juce::String (row.componentName), r.component);
        EXPECT_EQ (juce::String (row.guiId), r.key);
        EXPECT_EQ (row.widgetType, r.widgetType) << r.code;
        EXPECT_EQ (row.comboMapping, r.comboMapping) << r.code;
        EXPECT_EQ (row.updateFlags, r.updateFlags) << r.code;
        // Defaults are juce::var and mix kinds: the sliders start from numbers, the gate's combo
        // box from the text it shows.
        EXPECT_EQ (row.getDefaultValue(), r.defaultValue) << r.code;
    }
}

TEST (LarkMessages, TheFirstProtocolsSettingsMapAsItIsListed)
{
    EXPECT_EQ (larkGuiComponentMapV010000.size(), 49u);

    // Keys need not be command bytes: 0x7004 is beyond what one MIDI byte can carry. Ids do not
    // follow key order either: 0x62 belongs to Lark-0039 and 0x63 to Lark-0038, so neither can be
    // worked out from the other.
    const struct { int key; const char* guiId; int widgetType; juce::var defaultValue; } rows[] {
        { 0x2A, "Lark-0022", 1, 120 },
        { 0x7004, "Lark-0048", 2, juce::String() },
        { 0x22, "Lark-0014", 0, juce::String() },
        { 0x61, "Lark-0037", 0, 65 },
        { 0x62, "Lark-0039", 0, 65 },
        { 0x63, "Lark-0038", 0, 65 },
        { 0x16, "Lark-0001", 0, 0 },
    };

    for (auto& r : rows)
    {
        const auto* row = findLarkSettingV010000 (r.key);
        // Ends the test here when a row is missing, since the checks below go through the pointer.
        ASSERT_NE (row, nullptr) << r.key;
        EXPECT_EQ (row->guiId, r.guiId) << r.key;
        EXPECT_EQ (row->widgetType, r.widgetType) << r.key;
        EXPECT_EQ (row->getDefaultValue(), r.defaultValue) << r.key;
    }

    // An unlisted key gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ (findLarkSettingV010000 (0x11), nullptr);
    // 42 is 0x2A, the only setting in this protocol's list although its map has 49 rows.
    EXPECT_EQ (larkGui_codes, std::vector<int> { 42 });
}
