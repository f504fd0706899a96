/*
 * Checks the exact bytes the Wren message builders produce and the packing that carries eight-bit
 * data in seven-bit SysEx bytes. One helper puts the frame around each expected body, so a table
 * row holds just the command and its payload. The later tests read bodies through getSysExData,
 * which leaves out F0 and F7: there the command sits at offset 5, after the five header bytes. The
 * tests share no state, and no device is needed.
 */
#include "../FakeAppEnvironment.h"
#include "common/SevenInEight.h"
#include "wren/WrenDeviceMidiHandlerV010000.h"

#include <gtest/gtest.h>

using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;
using Bytes = std::vector<int>;

namespace
{
// Frames a body as a whole message: wire ({ 0x16 }) gives F0 00 6A 3C 7F 40 16 F7.
Bytes wire (std::initializer_list<int> body)
{
    Bytes bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40 };
    bytes.insert (bytes.end(), body.begin(), body.end());
    bytes.push_back (0xF7);
    return bytes;
}
} // namespace

TEST (WrenMessages, BuildersGiveTheirExactBytes)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        Bytes expected;
    };

    // Filled with non-zero values so that the step request row fails if any of the record gets
    // into a request, which has to end after the step number.
    unsigned char record[24] = {};
    for (int i = 0; i < 24; ++i)
        record[i] = (unsigned char) (i + 1);

    // A request keeps the command and its address but drops the value, as 6F 03 does for sequence
    // 3. A knob's slot is the sum of the second and third arguments, 4 + 2 = 6 for knob 3 in
    // Shifted. In the last row 4 + 0xFC = 0x100, which leaves 0 in seven bits.
    const Case cases[] = {
        { "out channel 3", Handler::MIDIChannelSettings_Settings_OutChannel (3, false), wire ({ 0x16, 0x03 }) },
        { "out channel request", Handler::MIDIChannelSettings_Settings_OutChannel (3, true), wire ({ 0x16 }) },
        { "knob channel 5, Shifted, knob 3", Handler::Program_KnobChannel (5, 4, 2, false), wire ({ 0x5A, 0x06, 0x05 }) },
        { "knob builders always write", Handler::Program_KnobChannel (5, 4, 2, true), wire ({ 0x5A, 0x06, 0x05 }) },
        { "knob CC", Handler::Program_KnobCC (64, 0, 1, false), wire ({ 0x59, 0x01, 0x40 }) },
        { "knob range low", Handler::Program_KnobRangeLow (10, 4, 3, false), wire ({ 0x5B, 0x07, 0x0A }) },
        { "knob range high", Handler::Program_KnobRangeHigh (120, 0, 0, false), wire ({ 0x5C, 0x00, 0x78 }) },
        { "knob request", Handler::knobMessage (0x5B, 6, 0, true), wire ({ 0x5B, 0x06 }) },
        { "channel preset", Handler::Channel_Preset (33, 1, 4, 10, false), wire ({ 0x5E, 0x01, 0x04, 0x0A, 0x21 }) },
        { "sequence information", Handler::SeqInfo (3, 16, 90, 50, false), wire ({ 0x6F, 0x03, 0x10, 0x5A, 0x32 }) },
        { "sequence information request", Handler::SeqInfo (3, 16, 90, 50, true), wire ({ 0x6F, 0x03 }) },
        { "add note", Handler::SeqAddNote (60, 5, 2, false), wire ({ 0x68, 0x02, 0x05, 0x3C }) },
        { "delete note", Handler::SeqDeleteNote (5, 2, 60, false), wire ({ 0x6A, 0x02, 0x05, 0x3C }) },
        { "step request", Handler::SeqGetSetById (1, 7, 2, record, 24, true), wire ({ 0x71, 0x01, 0x07 }) },
        { "erase sequence", Handler::EraseSequence (4, false), wire ({ 0x73, 0x04, 0x00 }) },
        { "restore settings", Handler::RestoreSettings (false), wire ({ 0x76, 0x01 }) },
        { "restore factory", Handler::RestoreFactory (false), wire ({ 0x7D, 0x01 }) },
        { "bootloader status request", Handler::BootLoaderStatus (true), wire ({ 0x74 }) },
        { "product request", Handler::ProductRequest(), wire ({ 0x00 }) },
        { "store", Handler::Store (false), wire ({ 0x72, 0x00 }) },
        { "sustain function", Handler::SustainPedal_SustainPedal_Function (3, false), wire ({ 0x10, 0x03 }) },
        { "effect EQ high", Handler::Audio_Effect_EQHigh (9, false), wire ({ 0x35, 0x09 }) },
        { "a value never carries bit 7", Handler::MIDIChannelSettings_Settings_OutChannel (0xFF, false), wire ({ 0x16, 0x7F }) },
        { "nor does a knob slot", Handler::Program_KnobCC (0x80, 4, 0xFC, false), wire ({ 0x59, 0x00, 0x00 }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;

    // The BPM builder gives nothing to send: its result is just as long as a default-constructed
    // message.
    EXPECT_EQ (Handler::Status_Status_BPM (120, false).getRawDataSize(), juce::MidiMessage().getRawDataSize());
}

TEST (WrenMessages, AStepCarriesRatchetAndItsRecord)
{
    unsigned char record[24];
    for (int i = 0; i < 24; ++i)
        record[i] = (unsigned char) (i + 1);

    const auto message = Handler::SeqGetSetById (1, 7, 2, record, 24, false);
    // 5 header bytes, the 4 bytes of command, sequence, step and ratchet, then 24 of record make
    // 33; the record therefore fills offsets 9 to 32.
    ASSERT_EQ (message.getSysExDataSize(), 33);

    const auto* body = message.getSysExData();
    EXPECT_EQ (Bytes (body + 5, body + 9), (Bytes { 0x71, 0x01, 0x07, 0x02 }));
    EXPECT_EQ (body[9], 1);
    EXPECT_EQ (body[32], 24);
}

TEST (WrenMessages, FirmwareBlocksAndPacking)
{
    std::vector<unsigned char> block (224, 0xA5);
    // Each group of seven bytes takes eight on the wire: 224 bytes are 32 groups, so 5 + 1 + 256 =
    // 262. A partial group costs one byte more than it holds: 10 bytes pack to 8 + 4 = 12, and 5 +
    // 1 + 12 = 18.
    const auto message = Handler::FirmwareUpdateContinue (block.data(), (int) block.size());
    EXPECT_EQ (message.getSysExDataSize(), 262);
    EXPECT_EQ (message.getSysExData()[5], 0x02);
    EXPECT_EQ (Handler::FirmwareUpdateContinue (block.data(), 10).getSysExDataSize(), 18);

    const unsigned char seven[] = { 0x81, 0x02, 0x83, 0x04, 0x85, 0x06, 0x87 };
    unsigned char packed[9] = {};
    ASSERT_EQ (Handler::data_to_sysex (seven, packed, 7), 8);
    // The first byte gathers the top bits, bit 0 for the first data byte. Bytes 0, 2, 4 and 6 have
    // theirs set, which gives 0x55.
    EXPECT_EQ (Bytes (packed, packed + 8), (Bytes { 0x55, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 }));

    // 223 is the largest count whose packed size, 31 * 8 + 7 = 255, still fits the unsigned char
    // that sysex_to_data takes as its length; 224 would pack to 256.
    for (int count = 0; count <= 223; ++count)
    {
        std::vector<unsigned char> data ((size_t) count);
        for (int i = 0; i < count; ++i)
            data[(size_t) i] = (unsigned char) (i * 37 + count);

        // The extra byte keeps the buffer from being empty at count 0.
        std::vector<unsigned char> out ((size_t) Solvane::SevenInEight::packedSize (count) + 1);
        const int n = Handler::data_to_sysex (data.data(), out.data(), (unsigned short) count);
        std::vector<unsigned char> back ((size_t) count + 1);
        const int m = Handler::sysex_to_data (out.data(), back.data(), (unsigned char) n);
        back.resize ((size_t) m);
        EXPECT_EQ (back, data) << count;
    }
}
