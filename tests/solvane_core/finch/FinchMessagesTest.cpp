/*
 * Checks the Finch message builders, the packing of firmware blocks and the value converters as
 * plain static functions, with no panel or device involved. Builders are compared byte for byte
 * with the expected SysEx, and packed blocks are unpacked again and compared with their source.
 * The converter tests go both ways between what a widget shows and the number on the wire,
 * including values that the lists do not hold. The settings and favourites converters are tested
 * apart because they differ, for instance in how they treat 300.
 */
#include "FinchFixture.h"
#include "finch/FinchDeviceSettingsV010000.h"
#include "finch/FinchFavParameterTableV010000.h"

using namespace Solvane;
using Settings = Knobwerk::FinchDeviceMidiHandlerV010000;
using Favs = Knobwerk::FinchDeviceFavsMidiHandlerV010000;

namespace
{
// Widens the bytes to int so they compare with the expected lists and print as numbers on failure.
// The buffer must hold at least length bytes.
std::vector<int> body (const unsigned char* bytes, int length) { return std::vector<int> (bytes, bytes + length); }
} // namespace

TEST (FinchMessages, SettingsValuesTakeTheThreeByteFormFrom128On)
{
    struct Case
    {
        unsigned short value;
        std::vector<int> valueBytes;
    };

    // Data bytes carry seven bits, so the first of the three wide bytes collects the top bits: bit
    // 0 for the high byte, bit 1 for the low byte. 200 is 0x00C8, which gives 0x02, 0x00, 0x48;
    // 32768 is 0x8000, which gives 0x01, 0x00, 0x00. The rows 127 and 128 mark the switch between
    // the forms.
    const Case cases[] = {
        { 0, { 0x00 } },
        { 127, { 0x7F } },
        { 128, { 0x02, 0x00, 0x00 } },
        { 200, { 0x02, 0x00, 0x48 } },
        { 255, { 0x02, 0x00, 0x7F } },
        { 300, { 0x00, 0x01, 0x2C } },
        { 32768, { 0x01, 0x00, 0x00 } },
        { 65535, { 0x03, 0x7F, 0x7F } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        unsigned char out[16] = {};
        const int length = Settings::msgBase (out, 0x16, c.value, false);

        // msgBase writes the body without the SysEx frame: five header bytes, then the command.
        // The finished message below is two bytes longer, for 0xF0 and 0xF7.
        auto expected = std::vector<int> { 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x16 };
        expected.insert (expected.end(), c.valueBytes.begin(), c.valueBytes.end());
        EXPECT_EQ (body (out, length), expected);
        EXPECT_EQ (bytesOf (Settings::arpSettings_arp_tempo_BPM (c.value, false)).size(), expected.size() + 2);

        // The wide form decodes back to the value.
        if (c.valueBytes.size() == 3)
            EXPECT_EQ (Knobwerk::CompactMidiHandler::decodeWideValue (out + 6), c.value);
    }

    // A request stops after the command, so the value 300 passed here leaves no bytes behind.
    unsigned char out[16] = {};
    EXPECT_EQ (Settings::msgBase (out, 0x16, 300, true), 6);
}

TEST (FinchMessages, BuildersAreByteExact)
{
    struct Case
    {
        const char* label;
        juce::MidiMessage message;
        std::vector<int> wire;
    };

    // Requests drop the value byte, as the two BPM rows show. Favourites put 0x7F before their own
    // command, which keeps pad 3's CC at 0x12 apart from the setting that uses 0x12.
    const Case cases[] = {
        { "BPM 200", Settings::arpSettings_arp_tempo_BPM (200, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x16, 0x02, 0x00, 0x48, 0xF7 } },
        { "BPM request", Settings::arpSettings_arp_tempo_BPM (200, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x16, 0xF7 } },
        { "transpose", Settings::generalSettings_noteplay_Transpose (12, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x19, 0x0C, 0xF7 } },
        { "knob 12 high", Settings::knobs_knob12_knob12_cc_high (127, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x53, 0x7F, 0xF7 } },
        { "knob 1 number", Settings::knobs_knob1_knob1_cc_num (0, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x30, 0xF7 } },
        { "8-bit 200", Settings::CreateMessage (0x30, 200, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x30, 0x02, 0x00, 0x48, 0xF7 } },
        { "store", Settings::Store (false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x72, 0x00, 0xF7 } },
        { "store request", Settings::Store (true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x72, 0xF7 } },
        { "status request", Settings::BootLoaderStatus (true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x74, 0xF7 } },
        { "enter bootloader", Settings::RequestBootLoaderMode(), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x77, 0xF7 } },
        { "product request", Settings::ProductRequest(), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x00, 0xF7 } },
        { "pad 3 cc 64", Favs::fav_cc_pad3_cc (64, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F, 0x12, 0x40, 0xF7 } },
        { "selection request", Favs::fav_SelFavourite_fav_select (0, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F, 0x5F, 0xF7 } },
        { "pad 16 note", Favs::fav_Note_pad16_note (60, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F, 0x0F, 0x3C, 0xF7 } },
        { "pad 9 pc", Favs::fav_pc_pad9_pc (5, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F, 0x28, 0x05, 0xF7 } },
        { "pad 1 mode", Favs::fav_pmode_pad1_mode (2, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F, 0x30, 0x02, 0xF7 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.wire) << c.label;
}

TEST (FinchMessages, FirmwareBlocksPackAndUnpackWhole)
{
    // Every length the 8-bit counts allow survives packing, and a block of 56 travels as 70 body bytes.
    juce::Random random (7);

    // 223 is the last length whose packed size fits an unsigned char: 223 + 32 = 255. At 224 the
    // size would be 256, which the cast in the unpacking call would turn into 0.
    for (int length = 0; length <= 223; ++length)
    {
        SCOPED_TRACE (length);
        // The extra element keeps the source non-empty at length 0. The 0xAA fill has its top bit
        // set, so a byte the packer counted but did not write would fail the 0x80 check below.
        std::vector<unsigned char> data ((size_t) length + 1), packed (300, 0xAA), back (300, 0);
        for (auto& b : data)
            b = (unsigned char) random.nextInt (256);

        const int packedLength = Knobwerk::CompactMidiHandler::data_to_sysex (data.data(), packed.data(), (unsigned short) length);
        // Each group of up to seven bytes costs one extra byte, rounded up: length 8 gives 8 + 2 =
        // 10, and length 0 gives 0.
        EXPECT_EQ (packedLength, length + (length + 6) / 7);

        const int count = Knobwerk::CompactMidiHandler::sysex_to_data (packed.data(), back.data(), (unsigned char) packedLength);
        ASSERT_EQ (count, length);
        EXPECT_TRUE (std::equal (data.begin(), data.begin() + length, back.begin()));

        // SysEx body bytes must stay below 0x80, or a receiver would take them for status bytes.
        for (int i = 0; i < packedLength; ++i)
            EXPECT_LT (packed[(size_t) i], 0x80);
    }

    // A group starts with the top bits of its bytes, first byte in bit 0. Here bytes 0, 2 and 5
    // have theirs set, giving 1 + 4 + 32 = 0x25; the eighth byte, 0xC3, opens a second group as
    // 0x01, 0x43.
    const unsigned char example[] = { 0x80, 0x01, 0xFF, 0x7F, 0x00, 0x81, 0x02, 0xC3 };
    unsigned char packed[16] = {};
    ASSERT_EQ (Knobwerk::CompactMidiHandler::data_to_sysex (example, packed, 8), 10);
    EXPECT_EQ (body (packed, 10), (std::vector<int> { 0x25, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x01, 0x02, 0x01, 0x43 }));

    // 56 bytes make eight full groups, so 64 packed bytes plus the six of header and command give
    // 70. An empty block leaves just those six, and one byte adds two. The size leaves out 0xF0
    // and 0xF7.
    const std::vector<unsigned char> block (56, 0x90);
    EXPECT_EQ (Settings::FirmwareUpdateStart (block.data(), 56).getSysExDataSize(), 70);
    EXPECT_EQ (Settings::FirmwareUpdateEnd (block.data(), 0).getSysExDataSize(), 6);
    EXPECT_EQ (Settings::FirmwareUpdateContinue (block.data(), 1).getSysExDataSize(), 8);
}

//==============================================================================
TEST (FinchConverters, SettingsListsConvertBothWays)
{
    // The kind selects the conversion. For a string list, choices and values are comma-separated
    // and matched by position, so both need the same number of entries.
    struct Case
    {
        const char* kind;
        juce::var value;
        const char* choices;
        const char* values;
        int out;
    };

    const char* transpose = "-12,-11,-10,-9,-8,-7,-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9,10,11,12";
    const char* transposeValues = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24";

    // Going out, an item must match exactly, blank included, and text that matches nothing gives
    // 0. Sliders cut off the fraction, a number list sends one less than it shows, and a label
    // gives 0.
    const Case out[] = {
        { "combo_stringlist", "-12", transpose, transposeValues, 0 },
        { "combo_stringlist", "12", transpose, transposeValues, 24 },
        { "combo_stringlist", " 2", "1, 2, 3, 4, 5, 6", "1,2,3,4,5,6", 2 },
        { "combo_stringlist", "2", "1, 2, 3, 4, 5, 6", "1,2,3,4,5,6", 0 }, // exact: the item is " 2"
        { "combo_stringlist", "", "OFF, ON", "0,1", 0 },
        { "slider", 64.7, "", "", 64 },
        { "slider", 300, "", "", 300 },
        { "combo_numlist", "4", "", "", 3 },
        { "label", 5, "", "", 0 },
    };

    for (const auto& c : out)
        EXPECT_EQ (FinchDeviceSettingsV010000::convertOutValue (c.value, c.kind, c.choices, c.values), c.out)
            << c.kind << " " << c.value.toString();

    // Value 12 stands at position 12 of the value list, where the choices hold "0"; the transpose
    // on the wire is thus shifted up by 12.
    EXPECT_EQ (FinchDeviceSettingsV010000::convertInValue (12, "combo_stringlist", transpose, transposeValues).toString(), "0");
    EXPECT_EQ (FinchDeviceSettingsV010000::convertInValue (7, "combo_stringlist", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
                                                           "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15").toString(), "8");
    // The list has no value 0, so no choice is named, and the first item is not used as a
    // fallback.
    EXPECT_EQ (FinchDeviceSettingsV010000::convertInValue (0, "combo_stringlist", "PITCHBEND, CC1, CC2", "1,2,3").toString(), "");
    EXPECT_EQ (FinchDeviceSettingsV010000::convertInValue (4, "combo_stringlist", "3,4", "3,4").toString(), "4");
    // The item is " 2", but it comes back trimmed, while the outward direction above needs the
    // blank.
    EXPECT_EQ (FinchDeviceSettingsV010000::convertInValue (2, "combo_stringlist", "1, 2, 3, 4, 5, 6", "1,2,3,4,5,6").toString(), "2");
    // Adds the one that the outward conversion takes off: 4 becomes 5 here, and "4" became 3
    // there.
    EXPECT_EQ ((int) FinchDeviceSettingsV010000::convertInValue (4, "combo_numlist", "", ""), 5);
    EXPECT_EQ ((int) FinchDeviceSettingsV010000::convertInValue (200, "slider", "", ""), 200);
}

TEST (FinchConverters, FavouritesListsConvertBothWays)
{
    const auto notes = juce::String (FinchFavParameterTableV010000::noteNames());
    const auto noteValues = juce::String (FinchFavParameterTableV010000::noteValues());

    struct Case
    {
        const char* text; // item text
        int value;
        const char* choices;
        const char* values;
    };

    // Rows without lists use the note table. Notes count from C-2 as 0 in twelves, so C3 is 5 x 12
    // = 60, Bb2 is 4 x 12 + 10 = 58 and G8 is 10 x 12 + 7 = 127.
    const Case cases[] = {
        { "C-2", 0, nullptr, nullptr },
        { "C#-2", 1, nullptr, nullptr },
        { "C-1", 12, nullptr, nullptr },
        { "Bb2", 58, nullptr, nullptr },
        { "C3", 60, nullptr, nullptr },
        { "G8", 127, nullptr, nullptr },
        { "1", 0, "1,2,3,4,5,6,7,8", "0,1,2,3,4,5,6,7" },
        { "8", 7, "1,2,3,4,5,6,7,8", "0,1,2,3,4,5,6,7" },
        { "Gate", 1, "Gate, Toggle", "1,2" },
        { " Toggle", 2, "Gate, Toggle", "1,2" },
    };

    for (const auto& c : cases)
    {
        const juce::String choices = c.choices != nullptr ? juce::String (c.choices) : notes;
        const juce::String values = c.values != nullptr ? juce::String (c.values) : noteValues;
        // The text goes out with its leading blank and is expected back without it, hence the trim
        // on the expected side only.
        EXPECT_EQ (FinchDeviceFavsV010000::convertOutValue (c.text, "combo_stringlist", choices, values), c.value) << c.text;
        EXPECT_EQ (FinchDeviceFavsV010000::convertInValue (c.value, "combo_stringlist", choices, values).toString(),
                   juce::String (c.text).trim()) << c.text;
    }

    EXPECT_EQ (juce::StringArray::fromTokens (notes, ",", "\"").size(), 128);
    // Without the blank the text matches no item and gives 0, which is not one of the list's
    // values 1 and 2.
    EXPECT_EQ (FinchDeviceFavsV010000::convertOutValue ("Toggle", "combo_stringlist", "Gate, Toggle", "1,2"), 0);
    EXPECT_EQ (FinchDeviceFavsV010000::convertInValue (3, "combo_stringlist", "Gate, Toggle", "1,2").toString(), "");
    EXPECT_EQ (FinchDeviceFavsV010000::convertInValue (8, "combo_stringlist", "1,2,3,4,5,6,7,8", "0,1,2,3,4,5,6,7").toString(), "");
    // One less than 0 wraps to 255, since favourites values are held to eight bits. The same limit
    // turns 300 into 300 - 256 = 44 below, where the settings converter keeps 300.
    EXPECT_EQ (FinchDeviceFavsV010000::convertOutValue ("0", "combo_numlist", "", ""), 255);
    EXPECT_EQ (FinchDeviceFavsV010000::convertOutValue (127.9, "slider", "", ""), 127);
    EXPECT_EQ (FinchDeviceFavsV010000::convertOutValue (300, "slider", "", ""), 44);
}
