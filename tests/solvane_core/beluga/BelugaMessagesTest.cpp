/*
 * Pins the exact bytes of the Beluga message builders and the way replies are recognised. Expected
 * frames are typed by hand, most of them wrapped by beluga(), and compared with what the builders
 * return; packed data comes from sequence() and is unpacked again to show that nothing is lost.
 * Limits are tested from both sides, with the largest input that is still built and the first that
 * is refused. The tests share no state, so they can run alone and in any order.
 */
#include "../FakeAppEnvironment.h"
#include "beluga/BelugaMessages.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Beluga;

namespace
{
/** F0, the Beluga header, the bytes given, F7. */
std::vector<int> beluga (std::initializer_list<int> afterHeader)
{
    // The seven header bytes after F0 put the command at index 7 of getSysExData(), which leaves
    // F0 out; tests that read a body directly count on that position.
    std::vector<int> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };
    bytes.insert (bytes.end(), afterHeader);
    bytes.push_back (0xF7);
    return bytes;
}

struct BuilderCase
{
    const char* name;
    juce::MidiMessage message;
    std::vector<int> expected;
};

// 37 is odd, so the values run through all 256 bytes before they repeat, and the top bit is set
// early: from start 0 they are 0, 37, 74, 111, 148. Another start shifts the whole run.
std::vector<uint8> sequence (int length, int start = 0)
{
    std::vector<uint8> data ((size_t) length);
    for (int i = 0; i < length; ++i)
        data[(size_t) i] = (uint8) ((start + i * 37) & 0xFF);
    return data;
}
} // namespace

TEST (BelugaMessages, EveryBuilderWritesItsBytes)
{
    const uint8 text[] { 'A', 'B' };
    const uint8 raw[] { 0x01, 0x7F, 0x00 };
    // Packing moves the top bits of a group into a leading byte, first data byte in bit 0. Here
    // bytes 0 and 2 have theirs set, so the group becomes 05 01 7F 00.
    const uint8 topBits[] { 0x81, 0x7F, 0x80 };
    // The first field decides how many values follow the index: 3 writes three, 1 writes two and 2
    // writes one. The three entries therefore take 5, 4 and 3 bytes after the command 0x70.
    const ColourSpec specs[] { { 3, 11, 0x7F, 0x40, 0x00 }, { 1, 12, 5, 0, 0 }, { 2, 13, 9, 0, 0 } };

    // Colours are given as ARGB, but the message has seven bits a channel: alpha is dropped and
    // each channel halved, so 0x33 goes out as 0x19 and FF 80 02 as 7F 40 01.
    const BuilderCase cases[] {
        { "ProductRequest", ProductRequest(), beluga ({ 0x00 }) },
        { "createMessage request", createMessage (0x72, 50, true), beluga ({ 0x72 }) },
        { "createMessage value", createMessage (0x72, 50, false), beluga ({ 0x72, 0x32 }) },
        { "createMessage data", createMessage (0x67, raw, 3), beluga ({ 0x67, 0x01, 0x7F, 0x00 }) },
        { "sendPadData", sendPadData (1, 2, raw, 3), beluga ({ 0x10, 0x01, 0x02, 0x01, 0x7F, 0x00 }) },
        { "setMidiNote", setMidiNote (1, 5, 11, 3, 17), beluga ({ 0x11, 0x01, 0x05, 0x0B, 0x03, 0x11 }) },
        { "setKeyColor", setKeyColor (1, 63, 0xFF333333), beluga ({ 0x12, 0x01, 0x3F, 0x19, 0x19, 0x19 }) },
        { "setKeyColor drops alpha", setKeyColor (0, 0, 0x00FF8002), beluga ({ 0x12, 0x00, 0x00, 0x7F, 0x40, 0x01 }) },
        { "setKeyOff", setKeyOff (0, 7), beluga ({ 0x13, 0x00, 0x07, 0x0D, 0x00, 0x00, 0x00 }) },
        { "setVerticalFaderData", setVerticalFaderData (0, 8, 2, 7), beluga ({ 0x13, 0x00, 0x08, 0x05, 0x02, 0x07, 0x00 }) },
        { "setVerticalBipolarFaderData", setVerticalBipolarFaderData (1, 8, 2, 7), beluga ({ 0x13, 0x01, 0x08, 0x0E, 0x02, 0x07, 0x00 }) },
        { "setHorizontalFaderData", setHorizontalFaderData (0, 40, 15, 8), beluga ({ 0x13, 0x00, 0x28, 0x0F, 0x0F, 0x08, 0x00 }) },
        { "setHorizontalBipolarFaderData", setHorizontalBipolarFaderData (0, 16, 0, 7), beluga ({ 0x13, 0x00, 0x10, 0x10, 0x00, 0x07, 0x00 }) },
        { "setControlChange", setControlChange (1, 15, 2, 3, 67, 127), beluga ({ 0x13, 0x01, 0x0F, 0x02, 0x03, 0x43, 0x7F }) },
        { "setProgramChange", setProgramChange (0, 1, 4, 9), beluga ({ 0x13, 0x00, 0x01, 0x03, 0x04, 0x09, 0x00 }) },
        { "setKeyStroke", setKeyStroke (0, 2, 0x04, 0x02), beluga ({ 0x13, 0x00, 0x02, 0x11, 0x00, 0x04, 0x02 }) },
        { "setKeyOnColor", setKeyOnColor (1, 0, 0xFF00FF00), beluga ({ 0x16, 0x01, 0x00, 0x00, 0x7F, 0x00 }) },
        { "resetPadData", resetPadData (1), beluga ({ 0x17, 0x01 }) },
        { "savePadData", savePadData (0), beluga ({ 0x1D, 0x00 }) },
        { "programMode enter", programMode (true), beluga ({ 0x66, 0x01 }) },
        { "programMode leave", programMode (false), beluga ({ 0x66, 0x00 }) },
        { "setEachLedColor", setEachLedColor (raw, 3), beluga ({ 0x67, 0x01, 0x7F, 0x00 }) },
        { "setLedColor", setLedColor (11, 5), beluga ({ 0x68, 0x0B, 0x05 }) },
        { "fillCol", fillCol (3, 5), beluga ({ 0x6A, 0x03, 0x05 }) },
        { "fillRow", fillRow (3, 5), beluga ({ 0x6B, 0x03, 0x05 }) },
        { "fillAll", fillAll (5), beluga ({ 0x6C, 0x05 }) },
        { "flashLed", flashLed (12, 6), beluga ({ 0x6D, 0x0C, 0x06 }) },
        { "pluseLed", pluseLed (12, 6), beluga ({ 0x6E, 0x0C, 0x06 }) },
        { "showASCII loop", showASCII (3, text, 2, true), beluga ({ 0x6F, 0x03, 0x01, 0x41, 0x42 }) },
        { "showASCII stop", showASCII (3, nullptr, 0, false), beluga ({ 0x6F, 0x03, 0x00 }) },
        { "sendColourSpec 3, 1, 2", sendColourSpec (specs, 3),
          beluga ({ 0x70, 0x03, 0x0B, 0x7F, 0x40, 0x00, 0x01, 0x0C, 0x05, 0x00, 0x02, 0x0D, 0x09 }) },
        { "sendColourSpec none", sendColourSpec (nullptr, 0), beluga ({ 0x70 }) },
        { "setLuminance", setLuminance (100), beluga ({ 0x72, 0x64 }) },
        { "saveProgramMode", saveProgramMode (1), beluga ({ 0x73, 0x01 }) },
        { "BootLoaderStatus", BootLoaderStatus(), beluga ({ 0x74, 0x00 }) },
        { "RequestBootLoaderMode", RequestBootLoaderMode(), beluga ({ 0x77 }) },
        { "FirmwareUpdateEnd empty", FirmwareUpdateEnd (nullptr, 0), beluga ({ 0x03 }) },
        { "FirmwareUpdateStart packs", FirmwareUpdateStart (topBits, 3), beluga ({ 0x01, 0x05, 0x01, 0x7F, 0x00 }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (c.message), c.expected) << c.name;
}

TEST (BelugaMessages, ProductRequestIsTheWholeFrame)
{
    EXPECT_EQ (bytesOf (ProductRequest()), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0xF7 }));
}

TEST (BelugaMessages, ModeFunctionPutsItsFlagsAfterAnEightByteField)
{
    const struct
    {
        bool group1, group2;
        int flags;
    } cases[] { { false, false, 0 }, { true, false, 1 }, { false, true, 2 }, { true, true, 3 } };

    for (const auto& c : cases)
    {
        const auto message = setModeFunction (1, c.group1, c.group2);
        // Seven header bytes, the command at 7, the mode at 8, the field at 9 to 16, the flags at
        // 17 and a closing 0 at 18 make 19. The test stops here on another length, since the reads
        // below would run past the end.
        ASSERT_EQ (message.getSysExDataSize(), 19);
        const auto* body = message.getSysExData();
        EXPECT_EQ (body[7], 0x1A);
        EXPECT_EQ (body[8], 1);
        EXPECT_EQ (body[17], c.flags);
        EXPECT_EQ (body[18], 0);
    }
}

TEST (BelugaMessages, PackingSizesAndRoundTrip)
{
    // Packed sizes: 8 per full group of seven, r + 1 for a last group of r.
    const std::pair<int, int> sizes[] { { 0, 0 }, { 1, 2 }, { 7, 8 }, { 8, 10 }, { 14, 16 }, { 15, 18 }, { 154, 176 }, { 889, 1016 } };

    for (auto [length, packed] : sizes)
    {
        const auto data = sequence (length);
        // The 8 is the header and the command. For 15 bytes the packed part is two full groups and
        // a last one of 1: 8 + 8 + 2 = 18.
        EXPECT_EQ (createSysExMessage (0x01, data.data(), (uint16) length).getSysExDataSize(), 8 + packed) << length;
    }

    for (int length = 0; length <= 889; ++length)
    {
        const auto data = sequence (length, length);
        const auto message = createSysExMessage (0x02, data.data(), (uint16) length);
        ASSERT_TRUE (isBuilt (message)) << length;

        const auto* body = message.getSysExData();
        const int packedLength = message.getSysExDataSize() - 8;
        // Inside a SysEx frame a byte of 0x80 or more is a MIDI status byte and would break the
        // message off.
        for (int i = 0; i < packedLength; ++i)
            ASSERT_LT (body[8 + i], 0x80) << length;

        // The 8-bit unpacker takes at most 255 packed bytes at a time: whole groups of eight.
        std::vector<uint8> back;
        // 248 is 31 groups, so each pass starts on a group's leading byte. The longest message,
        // 1016 packed bytes, takes four passes of 248 and one of 24.
        for (int at = 0; at < packedLength; at += 248)
        {
            const int part = juce::jmin (248, packedLength - at);
            std::vector<uint8> out (256);
            const int n = sysex_to_data (body + 8 + at, out.data(), (uint8) part);
            back.insert (back.end(), out.begin(), out.begin() + n);
        }
        ASSERT_EQ (back, data) << length;
    }
}

TEST (BelugaMessages, BuildersRefuseWhatOneMessageCannotCarry)
{
    const auto big = sequence (1100);
    std::vector<uint8> sevenBit (1100, 0x11);
    std::vector<ColourSpec> specs (204, ColourSpec { 3, 1, 2, 3, 4 });

    // The size limits agree with 1024 bytes between F0 and F7. 889 bytes pack to 1016, plus 8 is
    // 1024, while 890 need 1026; pad data has two more bytes in front, so it stops at 1014; 204
    // colours of five bytes come to 1028. The last three cases are short but hold a value that
    // does not fit seven bits, such as the fifth byte of big, 148.
    const std::pair<const char*, juce::MidiMessage> refused[] {
        { "packed 890", createSysExMessage (0x01, big.data(), 890) },
        { "firmware 890", FirmwareUpdateStart (big.data(), 890) },
        { "raw 1017", createMessage (0x67, sevenBit.data(), 1017) },
        { "pad data 1015", sendPadData (0, 0, sevenBit.data(), 1015) },
        { "204 colours", sendColourSpec (specs.data(), 204) },
        { "note 200", setMidiNote (0, 0, 200, 3, 0) },
        { "pad 128", setKeyOff (0, 128) },
        { "raw byte with top bit", createMessage (0x67, big.data(), 10) },
    };

    for (const auto& [name, message] : refused)
        EXPECT_FALSE (isBuilt (message)) << name;

    const std::pair<const char*, juce::MidiMessage> built[] {
        { "packed 889", createSysExMessage (0x01, big.data(), 889) },
        { "raw 1016", createMessage (0x67, sevenBit.data(), 1016) },
        { "pad data 1014", sendPadData (0, 0, sevenBit.data(), 1014) },
        { "203 colours", sendColourSpec (specs.data(), 203) },
    };

    for (const auto& [name, message] : built)
        EXPECT_TRUE (isBuilt (message)) << name;
}

TEST (BelugaMessages, RepliesAreKnownByHeaderAndLength)
{
    // Bodies are given without F0 and F7. A reply needs the header and at least one byte after it,
    // so the bare seven bytes fail; a product reply must also be exactly 14 bytes long.
    const struct
    {
        const char* name;
        std::vector<uint8> body;
        bool reply, product;
    } cases[] {
        { "product 14", { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }, true, true },
        { "byte 6 not looked at", { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }, true, true },
        { "product 13", { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00 }, true, false },
        { "product 15", { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 }, true, false },
        { "other header byte 3", { 0x00, 0x6A, 0x3C, 0x01, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }, false, false },
        { "another model", { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }, false, false },
        { "seven bytes", { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F }, false, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (isReply (c.body.data(), (int) c.body.size()), c.reply) << c.name;
        EXPECT_EQ (isProductReply (c.body.data(), (int) c.body.size()), c.product) << c.name;
    }

    const uint8 version[] { 0x01, 0x02, 0x03 };
    // The first byte is the most significant.
    EXPECT_EQ (readVersion (version), 0x010203);
}
