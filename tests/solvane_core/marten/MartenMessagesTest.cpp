/*
 * Checks the byte level of the MARTEN protocol helpers, with no hub or device involved. Builder
 * results are compared as whole messages, from F0 to F7, against literal bytes. The packing tests
 * then cover the helpers that carry 8-bit data in 7-bit bytes: up to seven data bytes follow a
 * lead byte that holds their top bits. Known vectors come first, then a sweep of lengths that is
 * decoded by arithmetic in the test itself and not by sysex_to_data. The tests share no state and
 * can run in any order.
 */
#include "MartenFixture.h"

using namespace Solvane;

namespace
{
// Packs into a buffer with room to spare and filled with 0xEE, a value with its top bit set that
// no 7-bit packed byte can have, so that a write past the reported length shows up.
std::vector<unsigned char> pack (const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out (data.size() * 2 + 8, 0xEE);
    // The length goes in as an unsigned short, so data handed to this helper must stay at or below
    // 65535 bytes.
    const int n = MARTEN::data_to_sysex (data.data(), out.data(), (unsigned short) data.size());
    // The tail has to be looked at before the resize, which cuts it off.
    EXPECT_TRUE (std::all_of (out.begin() + n, out.end(), [] (auto b) { return b == 0xEE; })) << "nothing written past it";
    out.resize ((size_t) n);
    return out;
}
} // namespace

TEST (MartenMessages, BuildersGiveTheirExactBytes)
{
    // A step's 24 bytes are three groups of eight, one byte per note slot in each: slot 0 is
    // filled here at indexes 0, 8 and 16, and the other seven slots are empty.
    const unsigned char notes[24] = { 0x3C, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0x03 };

    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        Bytes expected;
    };

    // The createMessage rows spell out the envelope: F0, seven header bytes, the command at index
    // 8, the value if it is not a request, then F7. Argument order is not wire order: SeqAddNote
    // (0x3C, 3, 0) sends sequence 0, step 3, note 0x3C. The knob builders add their second and
    // third arguments to get the slot, so (100, 1, 4) goes out as slot 5 followed by 0x64.
    // Requests differ in what they keep: SeqInfo still names its sequence, SeqAddNote shrinks to
    // the bare command.
    const Case cases[] = {
        { "createMessage set", MARTEN::createMessage (0x16, 5, false), { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x16, 0x05, 0xF7 } },
        { "createMessage request", MARTEN::createMessage (0x16, 5, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x16, 0xF7 } },
        { "product request", MARTEN::ProductRequest(), wire ({ 0x00 }) },
        { "restart request", MARTEN::RequestBootLoaderMode(), wire ({ 0x77 }) },
        { "bootloader status", MARTEN::BootLoaderStatus (true), wire ({ 0x74 }) },
        { "bootloader status set", MARTEN::BootLoaderStatus (false), wire ({ 0x74, 0x00 }) },
        { "store", MARTEN::Store (false), wire ({ 0x72, 0x00 }) },
        { "restore settings", MARTEN::RestoreSettings (false), wire ({ 0x76, 0x01 }) },
        { "restore factory", MARTEN::RestoreFactory (false), wire ({ 0x7D, 0x01 }) },
        { "knob CC ignores request", MARTEN::Program_KnobCC (100, 1, 4, true), { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x59, 0x05, 0x64, 0xF7 } },
        { "knob channel", MARTEN::Program_KnobChannel (65, 2, 0, false), wire ({ 0x5A, 0x02, 0x41 }) },
        { "knob range low", MARTEN::Program_KnobRangeLow (3, 0, 4, false), wire ({ 0x5B, 0x04, 0x03 }) },
        { "knob range high", MARTEN::Program_KnobRangeHigh (127, 3, 4, false), wire ({ 0x5C, 0x07, 0x7F }) },
        { "BPM is empty", MARTEN::Status_Status_BPM (120, false), { 0xF0, 0xF7 } },
        { "SeqAddNote", MARTEN::SeqAddNote (0x3C, 3, 0, false), wire ({ 0x68, 0x00, 0x03, 0x3C }) },
        { "SeqAddVelocity", MARTEN::SeqAddVelocity (0x3C, 3, 0x7F, 0, false), wire ({ 0x69, 0x00, 0x03, 0x3C, 0x7F }) },
        { "SeqDeleteNote", MARTEN::SeqDeleteNote (2, 0, 0x43, false), wire ({ 0x6A, 0x00, 0x02, 0x43 }) },
        { "SeqLength", MARTEN::SeqLength (16, 2, false), wire ({ 0x6B, 0x02, 0x10 }) },
        { "SeqSwing", MARTEN::SeqSwing (65, 1, false), wire ({ 0x6C, 0x01, 0x41 }) },
        { "SeqGateLen", MARTEN::SeqGateLen (0, 1, false), wire ({ 0x6D, 0x01, 0x00 }) },
        { "SeqNoteProp", MARTEN::SeqNoteProp (0, 3, 0x3C, 3, false), wire ({ 0x6E, 0x00, 0x03, 0x3C, 0x03 }) },
        { "SeqStepRatchet", MARTEN::SeqStepRatchet (0, 3, 2, false), wire ({ 0x58, 0x00, 0x03, 0x02 }) },
        { "SeqInfo set", MARTEN::SeqInfo (4, 16, 80, 0, false), wire ({ 0x6F, 0x04, 0x10, 0x50, 0x00 }) },
        { "SeqInfo request", MARTEN::SeqInfo (4, 16, 80, 0, true), wire ({ 0x6F, 0x04 }) },
        { "SeqGetSetById request", MARTEN::SeqGetSetById (1, 9, 0, nullptr, 0, true), wire ({ 0x71, 0x01, 0x09 }) },
        { "EraseSequence", MARTEN::EraseSequence (7, false), wire ({ 0x73, 0x07 }) },
        { "SeqAddNote request", MARTEN::SeqAddNote (1, 2, 3, true), wire ({ 0x68 }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;

    const auto record = bytesOf (MARTEN::SeqGetSetById (0, 3, 1, notes, 24, false));
    // F0 and F7 enclose the 35: seven header bytes, the four checked below (command, sequence,
    // step, ratchet) and the 24 note bytes.
    EXPECT_EQ (record.size(), 37u) << "35 data bytes";
    EXPECT_EQ (Bytes (record.begin() + 8, record.begin() + 12), (Bytes { 0x71, 0x00, 0x03, 0x01 }));
}

TEST (MartenMessages, SettingsBuildersUseTheirCommands)
{
    // Command ids as the protocol lists them.
    const std::pair<juce::MidiMessage (*) (unsigned char, bool), int> builders[] = {
        { MARTEN::MIDIChannelSettings_Settings_InChannel, 0x07 }, { MARTEN::MIDIChannelSettings_Settings_Thru, 0x08 },
        { MARTEN::SustainPedal_SustainPedal_Mode, 0x09 },         { MARTEN::SustainPedal_SustainPedal_User, 0x0A },
        { MARTEN::HoldSwitch_HoldSwitch_Mode, 0x0E },             { MARTEN::HoldSwitch_HoldSwitch_Function, 0x0F },
        { MARTEN::SustainPedal_SustainPedal_Function, 0x10 },     { MARTEN::Mod_SMod_MIDICh, 0x13 },
        { MARTEN::Mod_SMod_CCNum, 0x14 },                         { MARTEN::Pitch_Pitch_Pitch, 0x15 },
        { MARTEN::MIDIChannelSettings_Settings_OutChannel, 0x16 }, { MARTEN::Velocity_Velocity_Curve, 0x19 },
        { MARTEN::AfterTouch_AfterTouch_Curve, 0x1A },            { MARTEN::Clock_Clock_Mode, 0x20 },
        { MARTEN::Transposition_Transposition_InputChannel, 0x21 }, { MARTEN::TapTempo_TapTempo_Count, 0x22 },
        { MARTEN::Clock_Clock_Start, 0x23 },                      { MARTEN::Play_Transposition_NextSeq, 0x24 },
        { MARTEN::Status_Status_ArmtoStart, 0x25 },               { MARTEN::Transposition_Transposition_Latch, 0x26 },
        { MARTEN::Transposition_Transposition_InputPort, 0x27 },  { MARTEN::Velocity_Velocity_Value, 0x29 },
        { MARTEN::Velocity_Velocity_Fixedvalue, 0x2A },           { MARTEN::Transposition_Transposition_CenterPitch, 0x2B },
        { MARTEN::Sequencer_Sequencer_RandomMode, 0x2C },         { MARTEN::Gate_Pitch_Output, 0x46 },
        { MARTEN::Gate_Gate_Output, 0x47 },                       { MARTEN::Gate_Pitch_ZeroVMidiNote, 0x4A },
        { MARTEN::Gate_Pitch_OneVMidiNote, 0x4C },                { MARTEN::Gate_Pitch_NotePriority, 0x4D },
        { MARTEN::Gate_Mod_Source, 0x4E },                        { MARTEN::Gate_Mod_MaxVoltage, 0x4F },
        { MARTEN::Gate_Pitch_Range, 0x50 },                       { MARTEN::LEDs_Luminosity, 0x57 },
        { MARTEN::Mode_TrasportMode_Mode, 0x60 },                 { MARTEN::Stop_TrasportStop_MIDICh, 0x61 },
        { MARTEN::Rec_TrasportRec_MIDICh, 0x62 },                 { MARTEN::Play_TrasportPlay_MIDICh, 0x63 },
        { MARTEN::Stop_TrasportStop_CCnum, 0x64 },                { MARTEN::Rec_TrasportRec_CCnum, 0x65 },
        { MARTEN::Play_TrasportPlay_CCnum, 0x66 },                { MARTEN::Mode_TrasportMode_PlayPause, 0x67 },
        { MARTEN::Status_Status_SynchMode, 0x78 },
    };

    // The array takes its size from its rows, so this literal is what notices a row that was
    // dropped by accident.
    EXPECT_EQ (std::size (builders), 43u);

    for (auto [build, command] : builders)
    {
        // The same arguments are used for both forms: the value 9 must appear in the set form and
        // vanish from the request.
        EXPECT_EQ (bytesOf (build (9, false)), wire ({ command, 9 })) << std::hex << command;
        EXPECT_EQ (bytesOf (build (9, true)), wire ({ command })) << std::hex << command;
    }
}

TEST (MartenMessages, PackingMatchesTheProtocolsExamples)
{
    // The top bits of the three bytes are 1, 0 and 1. The first byte's goes to bit 0 and the
    // third's to bit 2, giving the lead byte 0x05; the bytes then follow without their top bits.
    EXPECT_EQ (pack ({ 0x81, 0x02, 0xFF }), (std::vector<unsigned char> { 0x05, 0x01, 0x02, 0x7F }));

    unsigned char out[8] = {};
    const unsigned char packed[] = { 0x05, 0x01, 0x02, 0x7F };
    // Four packed bytes give three back, since the lead byte only supplies top bits and is not
    // counted as data.
    EXPECT_EQ (MARTEN::sysex_to_data (packed, out, 4), 3);
    EXPECT_EQ (Bytes (out, out + 3), (Bytes { 0x81, 0x02, 0xFF }));

    const unsigned char one[] = { 0x05 };
    EXPECT_EQ (MARTEN::sysex_to_data (one, out, 1), 0) << "a lone lead byte";

    unsigned char nine[9] = {};
    EXPECT_EQ (MARTEN::sysex_to_data (nine, out, 9), 7) << "the ninth byte is a lead byte without data";

    // A started group costs one lead byte: 8 bytes are a full group of 8 plus a group of 2, hence
    // 10. For 512, 73 full groups take 584 bytes and the one byte left over takes 2.
    for (auto [n, packedLength] : { std::pair<int, int> { 7, 8 }, { 8, 10 }, { 14, 16 }, { 512, 586 } })
        EXPECT_EQ ((int) pack (std::vector<unsigned char> ((size_t) n, 0x80)).size(), packedLength) << n;
}

TEST (MartenMessages, PackedMessagesRoundTripEveryLengthUpTo889)
{
    // Length 0 is part of the sweep and must give a message with a header and a command but no
    // payload. 889 is 127 full groups, or 1016 packed bytes.
    for (int length = 0; length <= 889; ++length)
    {
        std::vector<unsigned char> data ((size_t) length);
        // 37 is odd, so the values run through all 256 bytes before they repeat, and adding the
        // length shifts the pattern from one round to the next.
        for (int i = 0; i < length; ++i)
            data[(size_t) i] = (unsigned char) (i * 37 + length);

        const auto m = MARTEN::createSysExMessage (0x02, data.data(), length);
        // JUCE leaves F0 and F7 out of the SysEx data, so the 8 bytes taken off are the header and
        // the command.
        const int packedLength = m.getSysExDataSize() - 8;
        // Length 10, for example, is one full group of 8 plus 3 bytes with their lead byte, 12 in
        // all. This stops the test on a mismatch because the decoding below trusts packedLength.
        ASSERT_EQ (packedLength, 8 * (length / 7) + (length % 7 != 0 ? length % 7 + 1 : 0)) << length;

        std::vector<unsigned char> back;
        const auto* p = m.getSysExData() + 8;
        // Bit j of the lead byte is the top bit of data byte j. The second condition ends a short
        // last group, which has fewer than seven bytes behind its lead byte.
        for (int start = 0; start < packedLength; start += 8)
            for (int j = 0; j < 7 && start + 1 + j < packedLength; ++j)
                back.push_back ((unsigned char) (p[start + 1 + j] | (((p[start] >> j) & 1) << 7)));

        ASSERT_EQ (back, data) << length;
    }

    // Beyond one buffer's worth the message is still whole: the buffer follows the data.
    std::vector<unsigned char> big (5000, 0xAB);
    // 5000 bytes are 714 full groups and 2 bytes over, which take 3 with their lead byte: 8 + 5712
    // + 3 = 5723.
    EXPECT_EQ (MARTEN::createSysExMessage (0x02, big.data(), (int) big.size()).getSysExDataSize(), 8 + 8 * 714 + 3);
}
