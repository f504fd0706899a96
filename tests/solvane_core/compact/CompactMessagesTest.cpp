/*
 * Pins the SysEx messages that the Petrel and Gannet builders produce, byte for byte. Short
 * commands are compared whole with the bytes wireOn() makes from the model's header and a body.
 * Firmware blocks are checked by length, header and command, and where the decoder's count allows
 * it they are unpacked and compared with their source.
 */
#include "CompactFixture.h"
#include "common/SevenInEight.h"
#include "compact/CompactMidiHandler.h"

using Petrel = Knobwerk::PetrelDeviceMidiHandlerV010000;
using Gannet = Knobwerk::GannetDeviceMidiHandlerV010000;
using Bytes = std::vector<int>;

namespace
{
/** The 7-in-8 packed form of the data, as the shared packing makes it. */
std::vector<unsigned char> pack (const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out ((size_t) Solvane::SevenInEight::packedSize ((int) data.size()) + 1, 0xEE);
    const int n = Knobwerk::CompactMidiHandler::data_to_sysex (data.data(), out.data(), (unsigned short) data.size());
    EXPECT_EQ (out.back(), 0xEE) << "nothing written past the packed length";
    out.resize ((size_t) n);
    return out;
}

// Recovers the data of a firmware message. The first six bytes of the SysEx data are skipped, five
// of header and one of command. The packed length is passed as an unsigned char, so this suits
// bodies of at most 255 packed bytes.
std::vector<unsigned char> unpackBody (const juce::MidiMessage& m)
{
    std::vector<unsigned char> data (300);
    const auto n = Knobwerk::CompactMidiHandler::sysex_to_data (m.getSysExData() + 6, data.data(),
                                                                (unsigned char) (m.getSysExDataSize() - 6));
    data.resize (n);
    return data;
}
} // namespace

TEST (CompactMessages, EveryModelsBuildersGiveTheirExactBytes)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        Bytes expected;
    };

    // The flag of a value builder chooses between writing and asking: false appends the value,
    // true leaves it out, so step 16 given 64 sends just 0x1F. Values are cut to seven bits, as
    // SysEx data must be: 0x90 becomes 0x10. Commands count on from the first control of a row, so
    // step 10 is 0x10 + 9 = 0x19.
    const Case cases[] = {
        { "Petrel product request", Petrel::ProductRequest(), wireOn (petrelHeader, { 0x00 }) },
        { "Petrel store, write form", Petrel::Store (false), wireOn (petrelHeader, { 0x72, 0x00 }) },
        { "Petrel store, request form", Petrel::Store (true), wireOn (petrelHeader, { 0x72 }) },
        { "Petrel bootloader status", Petrel::BootLoaderStatus (true), wireOn (petrelHeader, { 0x74 }) },
        { "Petrel enter bootloader", Petrel::RequestBootLoaderMode(), wireOn (petrelHeader, { 0x77 }) },
        { "Petrel step 10", Petrel::seqSteps_steps_row_ST_10 (64, false), wireOn (petrelHeader, { 0x19, 0x40 }) },
        { "Petrel step 16, request ignores the value", Petrel::seqSteps_steps_row_ST_16 (64, true), wireOn (petrelHeader, { 0x1F }) },
        { "Petrel keybed", Petrel::keyBoard_panel_keybed_KBD (0, false), wireOn (petrelHeader, { 0x20, 0x00 }) },
        { "Petrel sequencer output B", Petrel::keyBoard_panel_vout_uqb_UQB_out (3, false), wireOn (petrelHeader, { 0x24, 0x03 }) },
        { "Petrel value without bit 7", Petrel::CreateMessage (0x11, 0x90, false), wireOn (petrelHeader, { 0x11, 0x10 }) },
        { "Petrel firmware start without data", Petrel::FirmwareUpdateStart (nullptr, 0), wireOn (petrelHeader, { 0x01 }) },
        { "Gannet product request", Gannet::ProductRequest(), wireOn (gannetHeader, { 0x00 }) },
        { "Gannet store, write form", Gannet::Store (false), wireOn (gannetHeader, { 0x72, 0x00 }) },
        { "Gannet bootloader status", Gannet::BootLoaderStatus (true), wireOn (gannetHeader, { 0x74 }) },
        { "Gannet enter bootloader", Gannet::RequestBootLoaderMode(), wireOn (gannetHeader, { 0x77 }) },
        { "Gannet first top encoder", Gannet::mp_encoders_top_row_TE_1 (64, false), wireOn (gannetHeader, { 0x10, 0x40 }) },
        { "Gannet third left encoder", Gannet::mp_encoders_left_row_LE_3 (5, false), wireOn (gannetHeader, { 0x1A, 0x05 }) },
        { "Gannet first right encoder, request", Gannet::mp_encoders_right_row_RE_1 (5, true), wireOn (gannetHeader, { 0x1D }) },
        { "Gannet eighth fader", Gannet::up_faders_upfaders_UP_8 (1, false), wireOn (gannetHeader, { 0x29, 0x01 }) },
        { "Gannet touch slider", Gannet::touch_slider_touchSlider_UP_1 (127, false), wireOn (gannetHeader, { 0x2A, 0x7F }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;
}

TEST (CompactMessages, FirmwareBlocksCarryTheWholeBufferPacked)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the builders are static, and it lets one loop
        // run both models.
        juce::MidiMessage (*build) (const unsigned char*, int);
        int command;
        int length;
    };

    const Case cases[] = {
        { "Petrel start, 56 bytes", &Petrel::FirmwareUpdateStart, 0x01, 56 },
        { "Petrel continue", &Petrel::FirmwareUpdateContinue, 0x02, 56 },
        { "Petrel end", &Petrel::FirmwareUpdateEnd, 0x03, 56 },
        // A count past 255 is taken whole: cutting it to eight bits would send nothing of 256 bytes.
        { "Petrel start, 256 bytes", &Petrel::FirmwareUpdateStart, 0x01, 256 },
        { "Gannet end", &Gannet::FirmwareUpdateEnd, 0x03, 56 },
    };

    for (const auto& c : cases)
    {
        std::vector<unsigned char> data ((size_t) c.length);
        // Gives bytes with the top bit set and bytes without it, which the packing has to carry
        // separately: the values run from 0x81 up to 0xFE at i = 25, then wrap to 0x03.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (unsigned char) (i * 5 + 0x81);

        const auto m = c.build (data.data(), c.length);
        const auto* body = m.getSysExData();
        EXPECT_EQ (m.getSysExDataSize(), 6 + Solvane::SevenInEight::packedSize (c.length)) << c.name;
        // The model is read from the case's name, so a Gannet case has to begin with that word.
        const auto& header = juce::String (c.name).startsWith ("Gannet") ? gannetHeader : petrelHeader;
        EXPECT_TRUE (std::equal (header.begin(), header.end(), body)) << c.name;
        EXPECT_EQ (body[5], c.command) << c.name;

        // Seven bytes pack into eight, so 223 bytes make 31 * 8 + 7 = 255, the longest body
        // unpackBody() can pass on. The 256 byte case is checked by its length, header and command
        // alone.
        if (c.length <= 223)
            EXPECT_EQ (unpackBody (m), data) << c.name;
    }

    std::vector<unsigned char> block (56, 0xAB);
    // A fixed number that does not lean on packedSize(): 56 bytes are eight groups of seven, so 64
    // packed bytes follow the six of header and command.
    EXPECT_EQ (Petrel::FirmwareUpdateStart (block.data(), 56).getSysExDataSize(), 70);
}
