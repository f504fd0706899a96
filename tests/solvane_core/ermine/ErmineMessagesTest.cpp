/*
 * Checks the bytes of the Ermine messages with no device or hub involved. Whole messages, F0 to
 * F7, are compared with a table, then one step write is looked at from the inside; 8-bit data is
 * packed into 7-bit bytes and unpacked again; and the order of the settings list is pinned.
 * Offsets into a SysEx body count from after F0, so the seven header bytes come first and the
 * command stands at index 7.
 */
#include "ErmineFixture.h"

using namespace Solvane;

namespace
{
// Packs data and returns just the bytes written. The buffer starts out full of 0xEE, which no
// packed byte can equal because SysEx data stays below 0x80, so a write past the returned length
// shows.
std::vector<unsigned char> pack (const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out (data.size() * 2 + 8, 0xEE);
    const int n = Ermine::data_to_sysex (data.data(), out.data(), (unsigned short) data.size());
    EXPECT_TRUE (std::all_of (out.begin() + n, out.end(), [] (auto b) { return b == 0xEE; })) << "nothing written past it";
    out.resize ((size_t) n);
    return out;
}
} // namespace

TEST (ErmineMessages, BuildersGiveTheirExactBytes)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        Bytes expected;
    };

    // Some rows spell the header out, so a mistake in ermineHeader cannot agree with itself.
    // Argument order and wire order differ: add note takes pitch 0x3C, step 3, sequence 0 and
    // sends 00 03 3C. The knob rows send the sum of their last two arguments, 2 + 4 as 06 and 1 +
    // 4 as 05.
    const Case cases[] = {
        { "product request", Ermine::ProductRequest(), { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x00, 0xF7 } },
        { "out channel set", Ermine::MIDIChannelSettings_Settings_OutChannel (5, false),
          { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x16, 0x05, 0xF7 } },
        { "out channel request", Ermine::MIDIChannelSettings_Settings_OutChannel (5, true),
          { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x16, 0xF7 } },
        { "usb detection", Ermine::UsbDetection (2), { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x51, 0x02, 0x01, 0xF7 } },
        { "restore factory", Ermine::RestoreFactory (false), ermineWire ({ 0x7D, 0x01 }) },
        { "restore settings", Ermine::RestoreSettings (false), ermineWire ({ 0x76, 0x01 }) },
        { "store", Ermine::Store (false), ermineWire ({ 0x72, 0x00 }) },
        { "restart request", Ermine::RequestBootLoaderMode(), ermineWire ({ 0x77 }) },
        { "bootloader status", Ermine::BootLoaderStatus (true), ermineWire ({ 0x74 }) },
        { "knob channel", Ermine::Program_KnobChannel (9, 1, 2, 4), ermineWire ({ 0x5A, 0x01, 0x06, 0x09 }) },
        { "knob CC", Ermine::Program_KnobCC (64, 1, 1, 4), ermineWire ({ 0x59, 0x01, 0x05, 0x40 }) },
        { "channel preset", Ermine::Channel_Preset (10, 1, 3, 16), ermineWire ({ 0x5E, 0x01, 0x03, 0x10, 0x0A }) },
        { "length request has no sequence", Ermine::SeqLength (16, 3, true), ermineWire ({ 0x6B }) },
        { "length", Ermine::SeqLength (16, 3, false), ermineWire ({ 0x6B, 0x03, 0x10 }) },
        { "info request", Ermine::SeqInfo (2, 16, 80, 0, true), ermineWire ({ 0x6F, 0x02 }) },
        { "info set", Ermine::SeqInfo (2, 16, 80, 0, false), ermineWire ({ 0x6F, 0x02, 0x10, 0x50, 0x00 }) },
        { "step request", Ermine::SeqGetSetById (1, 9, 0, nullptr, 0, true), ermineWire ({ 0x71, 0x01, 0x09 }) },
        { "add note", Ermine::SeqAddNote (0x3C, 3, 0, false), ermineWire ({ 0x68, 0x00, 0x03, 0x3C }) },
        { "delete note", Ermine::SeqDeleteNote (2, 0, 0x43, false), ermineWire ({ 0x6A, 0x00, 0x02, 0x43 }) },
        { "note property", Ermine::SeqNoteProp (0, 3, 0x3C, 6, false), ermineWire ({ 0x6E, 0x00, 0x03, 0x3C, 0x06 }) },
        { "ratchet", Ermine::SeqStepRatchet (0, 3, 2, false), ermineWire ({ 0x58, 0x00, 0x03, 0x02 }) },
        { "erase", Ermine::EraseSequence (7, false), ermineWire ({ 0x73, 0x07 }) },
        { "internal sound", Ermine::InternalSound (1, false), ermineWire ({ 0x5D, 0x01 }) },
        { "eq high", Ermine::Audio_Effect_EQHigh (9, false), ermineWire ({ 0x35, 0x09 }) },
        { "preset saving mode", Ermine::Sequence_PresetSavingMode (1, false), ermineWire ({ 0x7C, 0x01 }) },
        { "knob response", Ermine::Program_KnobRespMode (1, false), ermineWire ({ 0x7E, 0x01 }) },
        { "BPM is empty", Ermine::Status_Status_BPM (120, false), { 0xF0, 0xF7 } },
        { "empty firmware start", Ermine::FirmwareUpdateStart (nullptr, 0), ermineWire ({ 0x01 }) },
        { "empty packed message", Ermine::createSysExMessage (1, nullptr, 0), ermineWire ({ 0x01 }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;

    // The values 1 to 24 all differ and stay below 0x80, so a lost, repeated or swapped byte of
    // the record shows.
    std::vector<unsigned char> record (24);
    for (int i = 0; i < 24; ++i)
        record[(size_t) i] = (unsigned char) (i + 1);
    const auto step = Ermine::SeqGetSetById (0, 5, 1, record.data(), 24, false);
    // 7 header bytes, 4 for the command and its three arguments, and the 24 of the record; F0 and
    // F7 are not counted.
    ASSERT_EQ (step.getSysExDataSize(), 35);
    const auto* body = step.getSysExData();
    EXPECT_EQ (Bytes (body + 7, body + 11), (Bytes { 0x71, 0x00, 0x05, 0x01 }));
    EXPECT_EQ (Bytes (body + 11, body + 35), Bytes (record.begin(), record.end()));
}

TEST (ErmineMessages, PackingMatchesTheProtocolAndUnpacksBack)
{
    // A byte holding the top bits of the next seven goes ahead of them, the first one's in bit 0.
    // Here bytes 0, 2 and 5 have it set: 1 + 4 + 32 = 0x25.
    EXPECT_EQ (pack ({ 0x80, 0x01, 0xFF, 0x00, 0x7F, 0x81, 0x02 }),
               (std::vector<unsigned char> { 0x25, 0x00, 0x01, 0x7F, 0x00, 0x7F, 0x01, 0x02 }));
    // The eighth byte opens a second group, with a top-bit byte of its own.
    EXPECT_EQ (pack (std::vector<unsigned char> (8, 0xAA)),
               (std::vector<unsigned char> { 0x7F, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x01, 0x2A }));

    for (const auto& input : { std::vector<unsigned char> { 0x80, 0x01, 0xFF, 0x00, 0x7F, 0x81, 0x02 }, std::vector<unsigned char> (8, 0xAA) })
    {
        const auto packed = pack (input);
        std::vector<unsigned char> out (input.size() + 8, 0);
        const int n = Ermine::sysex_to_data (packed.data(), out.data(), (unsigned char) packed.size());
        out.resize ((size_t) n);
        EXPECT_EQ (out, input);
    }

    std::vector<unsigned char> block (512, 0xC3);
    // 73 groups of seven and a single byte need 74 top-bit bytes: 512 + 74 = 586. Header and
    // command add 8.
    EXPECT_EQ (Ermine::FirmwareUpdateStart (block.data(), 512).getSysExDataSize(), 594) << "512 bytes pack to 586";
    EXPECT_EQ (Ermine::data_to_sysex (block.data(), std::vector<unsigned char> (600).data(), 0), 0);
}

TEST (ErmineMessages, SettingsSyncListIsTheProtocolsOrder)
{
    // Order and count matter as well as the codes: 0x78, for one, stands between 0x2A and 0x25.
    // ErmineSimulatorTest keeps the same list and expects the sync to ask in this order.
    const std::vector<int> expected { 0x51, 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19,
                                      0x29, 0x2A, 0x78, 0x25, 0x20, 0x23, 0x22, 0x24, 0x2B, 0x27, 0x21, 0x26, 0x47, 0x46,
                                      0x4C, 0x4A, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57,
                                      0x7A, 0x5D, 0x7B, 0x7C, 0x5F, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35 };
    EXPECT_EQ (getErmineGuiV010800_codes(), expected);
}
