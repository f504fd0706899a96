/*
 * Checks the Plover SysEx builders byte for byte, then the packing beneath them in both
 * directions. Expected messages are written as the command and its data; the helper plover puts
 * the five fixed bytes in front, and body strips the F0 and F7 frame from the real message so the
 * two can be compared. Since SysEx data bytes must stay below 0x80, larger values travel with
 * their top bits gathered in a separate flag byte, and most of the worked numbers here exercise
 * that rule.
 */
#include "../FakeAppEnvironment.h"
#include "plover/PloverMessages.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** The body of a message: the bytes between F0 and F7. */
std::vector<int> body (const juce::MidiMessage& m)
{
    // JUCE's SysEx pointer and size already leave out F0 and F7. The bytes are copied out as ints,
    // so the result doesn't depend on the message staying alive.
    const auto* d = m.getSysExData();
    return std::vector<int> (d, d + m.getSysExDataSize());
}

/** The five fixed bytes followed by the bytes given. */
std::vector<int> plover (std::initializer_list<int> tail)
{
    std::vector<int> b { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
    b.insert (b.end(), tail);
    return b;
}

// One row of the builder table: the label printed on failure, the message as built, and the body
// it must have, without F0 and F7.
struct Case
{
    const char* what;
    juce::MidiMessage message;
    std::vector<int> expected;
};
} // namespace

// Where a builder's last argument is a bool, true turns the message into a request and the value
// is dropped: Store (false) gives 72 00, Store (true) just 72. Requests for a track or control
// keep the index, so MIDI_ControlAlpha (2, 1, 64, true) gives 2C 02 00. The number handed to the
// export builders doesn't appear in their bytes.
TEST (PloverMessages, EveryBuilderGivesTheDocumentedBytes)
{
    using namespace Plover;
    // Signed 16-bit values go out as flags, high byte, low byte, each byte without its top bit;
    // flag bit 0 holds the high byte's and bit 1 the low byte's. So 200 (00C8) becomes 02 00 48
    // and -200 (FF38) becomes 01 7F 38. The firmware size does the same with four bytes, most
    // significant first: 123456 is 00 01 E2 40, only the third byte has its top bit set, and the
    // result is flag 04, then 00 01 62 40.
    const Case cases[] = {
        { "product request", ProductRequest(), plover ({ 0x00 }) },
        { "bootloader status", BootLoaderStatus(), plover ({ 0x74 }) },
        { "restart to bootloader", RequestBootLoaderMode(), plover ({ 0x77 }) },
        { "restart after update", RestartDeviceOnUpdate(), plover ({ 0x0D }) },
        { "play state", Trackloom_PlayState(), plover ({ 0x16 }) },
        { "trackloom page", SendTrackloomPageMode(), plover ({ 0x0B }) },
        { "controller page", SendControllerPageMode(), plover ({ 0x0C }) },
        { "export current preset", ExportCurrentPreset (5), plover ({ 0x07 }) },
        { "export current page", ExportCurrentPage (5), plover ({ 0x08 }) },
        { "export all", ExportAllPreset (5), plover ({ 0x09 }) },
        { "export global", ExportGlobalData (5), plover ({ 0x06 }) },
        { "erase pages", EarseAllPages(), plover ({ 0x12 }) },
        { "erase global", EarseGlobalData(), plover ({ 0x10 }) },
        { "erase presets", EarseAllPreset(), plover ({ 0x15 }) },
        { "store", Store (false), plover ({ 0x72, 0x00 }) },
        { "store request", Store (true), plover ({ 0x72 }) },
        { "start on", Start_On (1, false), plover ({ 0x17, 0x01 }) },
        { "output clock request", OutputClock_Rate (3, true), plover ({ 0x18 }) },
        { "input clock", InputClock_Rate (2, false), plover ({ 0x19, 0x02 }) },
        { "foot switch 1", Foot_Switch1 (1, false), plover ({ 0x1B, 0x01 }) },
        { "foot switch 2", Foot_Switch2 (1, false), plover ({ 0x1C, 0x01 }) },
        { "thru destination", MIDI_Thru_Destination (9, false), plover ({ 0x1D, 0x09 }) },
        { "thru source", MIDI_Thru_Source (2, false), plover ({ 0x1E, 0x02 }) },
        { "operating mode", DeviceOperating_Mode (2, false), plover ({ 0x1F, 0x02 }) },
        { "sync mode", Synchronization_Mode (3, false), plover ({ 0x20, 0x03 }) },
        { "clock out", ClockOut_port (8, false), plover ({ 0x21, 0x08 }) },
        { "scale", Scale_Message (127, false), plover ({ 0x23, 0x7F }) },
        { "scale base", Scale_Base (11, false), plover ({ 0x24, 0x0B }) },
        { "transpose", Transpose_Enable (30, false), plover ({ 0x25, 0x1E }) },
        { "trigger", Trigger_Enable (16, false), plover ({ 0x26, 0x10 }) },
        { "quantization", Quantization_Mode (10, false), plover ({ 0x27, 0x0A }) },
        { "mixer", Quantization_Mixer (1, false), plover ({ 0x28, 0x01 }) },
        { "output port", MIDI_OutputPort (5, false), plover ({ 0x30, 0x05 }) },
        { "luminosity", Leds_Luminosity (15, false), plover ({ 0x40, 0x0F }) },
        { "generic request", CreateMessage (0x40, 9, true), plover ({ 0x40 }) },
        { "track mode", Track_Mode (1, 1, false), plover ({ 0x29, 0x01, 0x01, 0x00 }) },
        { "track port request", Track_Port (3, 0, true), plover ({ 0x2A, 0x03, 0x00 }) },
        { "track channel", Track_Channel (2, 15, false), plover ({ 0x2B, 0x02, 0x0F, 0x00 }) },
        { "alpha", MIDI_ControlAlpha (2, 1, 64, false), plover ({ 0x2C, 0x02, 0x01, 0x40, 0x00 }) },
        { "alpha request", MIDI_ControlAlpha (2, 1, 64, true), plover ({ 0x2C, 0x02, 0x00 }) },
        { "beta slider", MIDI_ControlBeta (1, 0, 5, false), plover ({ 0x2D, 0x01, 0x00, 0x05, 0x00 }) },
        { "controller type", Controller_Type (5, 2, false), plover ({ 0x31, 0x05, 0x02, 0x00 }) },
        { "controller type request", Controller_Type (5, 2, true), plover ({ 0x31, 0x05, 0x00 }) },
        { "controller channel", Controller_Channel (49, 15, false), plover ({ 0x32, 0x31, 0x0F, 0x00 }) },
        { "controller mode", Controller_Mode (0, 2, false), plover ({ 0x36, 0x00, 0x02, 0x00 }) },
        { "controller display", Controller_Display (16, 1, false), plover ({ 0x38, 0x10, 0x01, 0x00 }) },
        { "short request", Controller_request (0x32, 16), plover ({ 0x32, 0x10 }) },
        { "parameter 127", Controller_Parameter (0, 127, false), plover ({ 0x33, 0x00, 0x00, 0x00, 0x7F, 0x00 }) },
        { "parameter 128", Controller_Parameter (0, 128, false), plover ({ 0x33, 0x00, 0x02, 0x00, 0x00, 0x00 }) },
        { "parameter 200", Controller_Parameter (0, 200, false), plover ({ 0x33, 0x00, 0x02, 0x00, 0x48, 0x00 }) },
        { "parameter 300", Controller_Parameter (0, 300, false), plover ({ 0x33, 0x00, 0x00, 0x01, 0x2C, 0x00 }) },
        { "parameter -1", Controller_Parameter (0, -1, false), plover ({ 0x33, 0x00, 0x03, 0x7F, 0x7F, 0x00 }) },
        { "parameter -200", Controller_Parameter (0, -200, false), plover ({ 0x33, 0x00, 0x01, 0x7F, 0x38, 0x00 }) },
        { "parameter request", Controller_Parameter (7, 300, true), plover ({ 0x33, 0x07, 0x00 }) },
        { "value 1", Controller_Value_Min (3, 10, false), plover ({ 0x34, 0x03, 0x00, 0x00, 0x0A, 0x00 }) },
        { "value 2 off", Controller_Value_Max (3, -1, false), plover ({ 0x35, 0x03, 0x03, 0x7F, 0x7F, 0x00 }) },
        { "option", Controller_Option (3, 1, false), plover ({ 0x37, 0x03, 0x00, 0x00, 0x01, 0x00 }) },
        { "size 123456", SendFirmwareFileSize (123456), plover ({ 0x05, 0x04, 0x00, 0x01, 0x62, 0x40 }) },
        { "size 32896", SendFirmwareFileSize (32896), plover ({ 0x05, 0x0C, 0x00, 0x00, 0x00, 0x00 }) },
        { "size 300", SendFirmwareFileSize (300), plover ({ 0x05, 0x00, 0x00, 0x00, 0x01, 0x2C }) },
        { "size 200", SendFirmwareFileSize (200), plover ({ 0x05, 0x08, 0x00, 0x00, 0x00, 0x48 }) },
        { "size top bit", SendFirmwareFileSize (0x80000000u), plover ({ 0x05, 0x01, 0x00, 0x00, 0x00, 0x00 }) },
        { "factory reset", SendFactoryReset_Request(), plover ({ 0x7A, 0x52, 0x53, 0x54, 0x00 }) },
    };

    for (auto& c : cases)
        EXPECT_EQ (body (c.message), c.expected) << c.what;

    // The table compares bodies, so this one message is checked whole, frame included.
    EXPECT_EQ (bytesOf (ProductRequest()), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x00, 0xF7 }));
}

// Packing works in groups of up to seven data bytes, each group led by one byte of top bits, so
// the packed size is the length plus the number of groups, rounded up.
TEST (PloverMessages, PackedBuildersHaveTheDocumentedLengthsAndBytes)
{
    std::vector<juce::uint8> data (128);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (juce::uint8) (i * 37 + 1);

    // The body is five fixed bytes, the command and the packed data. For 8 bytes that is 6 + 8 + 2
    // = 16, and for 128 it is 6 + 128 + 19 = 153; with no data no flag byte is added either, which
    // leaves 6.
    const struct { int length, bodyLength; } lengths[] = { { 0, 6 }, { 1, 8 }, { 7, 14 }, { 8, 16 }, { 128, 153 } };
    for (auto& l : lengths)
    {
        EXPECT_EQ (Plover::CreateSysExMessage (0x02, data.data(), l.length).getSysExDataSize(), l.bodyLength) << l.length;
        EXPECT_EQ (Plover::FirmwareUpdateStart (data.data(), l.length).getSysExDataSize(), l.bodyLength) << l.length;
    }

    // 80 and FF have their top bits set, the first and third of the group, so the flag byte is 1 +
    // 4 = 05 and the data follows as 00 01 7F.
    const juce::uint8 three[] = { 0x80, 0x01, 0xFF };
    EXPECT_EQ (body (Plover::CreateSysExMessage (0x03, three, 3)), plover ({ 0x03, 0x05, 0x00, 0x01, 0x7F }));

    // This overload sends its bytes as they are, with no flag byte, and closes with a 00. Its data
    // therefore has to be 7-bit already.
    const juce::uint8 raw[] = { 1, 2, 3 };
    EXPECT_EQ (body (Plover::CreateMessage (0x2C, raw, 3)), plover ({ 0x2C, 0x01, 0x02, 0x03, 0x00 }));
}

TEST (PloverMessages, PackingRoundTripsAndUnpackingStopsWhereTheInputDoes)
{
    // Filled with 9 so that a stray write would show; a length of zero must return 0 and leave the
    // first byte alone.
    juce::uint8 out[8] = { 9, 9, 9, 9, 9, 9, 9, 9 };
    EXPECT_EQ (Plover::data_to_sysex (out, out, 0), 0);
    EXPECT_EQ (out[0], 9) << "nothing written past the packed length";

    const juce::uint8 packed[] = { 0x05, 0x00, 0x01, 0x7F };
    juce::uint8 data[16] {};
    ASSERT_EQ (Plover::sysex_to_data (packed, data, 4), 3);
    EXPECT_EQ (std::vector<int> (data, data + 3), (std::vector<int> { 0x80, 0x01, 0xFF }));
    // A cut-off group gives back just the bytes that arrived: three packed bytes are a flag byte
    // and two data bytes, and a lone flag byte yields nothing.
    EXPECT_EQ (Plover::sysex_to_data (packed, data, 3), 2);
    EXPECT_EQ (Plover::sysex_to_data (packed, data, 1), 0);

    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    juce::Random random (7);
    // The lengths sit on both sides of full groups of seven. 223 is the largest that still fits
    // the 8-bit length of sysex_to_data: 223 + 32 flag bytes = 255.
    for (int length : { 1, 6, 7, 8, 13, 14, 100, 223 })
    {
        std::vector<juce::uint8> in ((size_t) length), back (256), buffer (300);
        for (auto& b : in)
            b = (juce::uint8) random.nextInt (256);
        const int p = Plover::data_to_sysex (in.data(), buffer.data(), (juce::uint16) length);
        // Must hold before the cast below, which would otherwise wrap the length and unpack too
        // little.
        ASSERT_LE (p, 255);
        const int n = Plover::sysex_to_data (buffer.data(), back.data(), (juce::uint8) p);
        // Cut to the returned count, so the comparison checks the length as well as the contents.
        back.resize ((size_t) n);
        EXPECT_EQ (back, in) << length;
    }
}

TEST (PloverMessages, SixteenBitValuesDecodeAsTheyWereEncoded)
{
    // The values cover the sign and both top bits on their own and together: 128 (0080) sets just
    // the low byte's, -129 (FF7F) just the high byte's, -1 both and 127 neither, with the two ends
    // of the 16-bit range besides.
    for (int v : { -32768, -200, -129, -128, -1, 0, 1, 127, 128, 200, 300, 16383, 32767 })
    {
        juce::uint8 b[3];
        Plover::encode16 ((juce::int16) v, b);
        EXPECT_EQ (Plover::decode16 (b[0], b[1], b[2]), v);
        // ORing the three bytes leaves bit 7 set if any one of them has it, so a single comparison
        // covers them all.
        EXPECT_LT (b[0] | b[1] | b[2], 0x80) << "data bytes stay 7-bit";
    }
}
