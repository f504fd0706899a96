/*
 * These tests check that a byte stream is cut into whole MIDI messages, with partial, oversized
 * and stray input dropped. Table rows pair an input stream with the exact messages expected, and
 * helpers turn messages into plain byte vectors for comparison. Short streams are parsed in
 * several chunkings, since the parser keeps an unfinished message between calls. Further tests
 * cover the SysEx size limit, a long run of random bytes through one parser, time stamps and
 * reset.
 */
#include <gtest/gtest.h>

#include "midi/MidiStreamParser.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Copies each message's raw bytes, so gtest can compare and print them; time stamps are left out
// of the comparison.
std::vector<Bytes> bytesOf (const std::vector<juce::MidiMessage>& messages)
{
    std::vector<Bytes> result;
    for (const auto& m : messages)
        result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    return result;
}

// wholeSize counts the F0 and F7 too, so 5 gives F0 55 55 55 F7. It must be at least 2: with 1 the
// F7 overwrites the F0, and with 0 there is no front byte to write.
Bytes sysExOfSize (size_t wholeSize)
{
    Bytes bytes (wholeSize, 0x55);
    bytes.front() = 0xf0;
    bytes.back() = 0xf7;
    return bytes;
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

/** Parses the stream whole, byte by byte and in uneven pieces; all three must agree. */
std::vector<Bytes> parseEveryWay (const Bytes& stream)
{
    MidiStreamParser whole;
    const auto expected = bytesOf (whole.parse (stream.data(), stream.size()));

    // Each way has its own parser, so bytes left unfinished by one cannot leak into another.
    MidiStreamParser single;
    std::vector<juce::MidiMessage> bySingleBytes;
    for (auto b : stream)
        for (auto& m : single.parse (&b, 1))
            bySingleBytes.push_back (m);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return one.
    EXPECT_EQ (bytesOf (bySingleBytes), expected);

    MidiStreamParser pieces;
    std::vector<juce::MidiMessage> byPieces;
    // Piece sizes cycle through 1, 4, 2, 7, 11, so cuts fall at varied places in a message;
    // std::min shortens the last piece to what is left.
    for (size_t pos = 0, step = 1; pos < stream.size(); pos += step, step = step * 3 % 11 + 1)
        for (auto& m : pieces.parse (stream.data() + pos, std::min (step, stream.size() - pos)))
            byPieces.push_back (m);
    EXPECT_EQ (bytesOf (byPieces), expected);

    return expected;
}
} // namespace

TEST (MidiStreamParser, SplitsStreamsIntoWholeMessages)
{
    struct Case
    {
        const char* what;
        Bytes stream;
        std::vector<Bytes> messages;
    };

    // Realtime bytes (F8 and up) come out at once, ahead of the message they interrupt: F0 01 F8
    // 02 FE F7 gives F8, FE, then F0 01 02 F7. Any other status byte discards an unfinished
    // message, and data bytes with no open message are dropped, so 3E 7F 40 after a complete note
    // yields nothing.
    const Case cases[] {
        { "note on", { 0x90, 0x3c, 0x7f }, { { 0x90, 0x3c, 0x7f } } },
        { "note off then note on", { 0x80, 0x3c, 0x00, 0x91, 0x40, 0x64 }, { { 0x80, 0x3c, 0x00 }, { 0x91, 0x40, 0x64 } } },
        { "two-byte channel messages", { 0xc5, 0x10, 0xd0, 0x7f }, { { 0xc5, 0x10 }, { 0xd0, 0x7f } } },
        { "controller and pitch wheel", { 0xb0, 0x07, 0x64, 0xe2, 0x00, 0x40 }, { { 0xb0, 0x07, 0x64 }, { 0xe2, 0x00, 0x40 } } },
        { "system common", { 0xf1, 0x12, 0xf2, 0x01, 0x02, 0xf3, 0x05, 0xf6 }, { { 0xf1, 0x12 }, { 0xf2, 0x01, 0x02 }, { 0xf3, 0x05 }, { 0xf6 } } },
        { "sysex", { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 0xf7 }, { { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 0xf7 } } },
        { "empty sysex", { 0xf0, 0xf7 }, { { 0xf0, 0xf7 } } },
        { "realtime bytes stand alone", { 0xf8, 0xfa, 0xfe, 0xff }, { { 0xf8 }, { 0xfa }, { 0xfe }, { 0xff } } },
        { "realtime inside sysex", { 0xf0, 0x01, 0xf8, 0x02, 0xfe, 0xf7 }, { { 0xf8 }, { 0xfe }, { 0xf0, 0x01, 0x02, 0xf7 } } },
        { "realtime inside note", { 0x90, 0xf8, 0x3c, 0xfc, 0x7f }, { { 0xf8 }, { 0xfc }, { 0x90, 0x3c, 0x7f } } },
        { "truncated sysex then a new status", { 0xf0, 0x00, 0x6a, 0x90, 0x3c, 0x7f }, { { 0x90, 0x3c, 0x7f } } },
        { "truncated sysex then a new sysex", { 0xf0, 0x01, 0xf0, 0x02, 0xf7 }, { { 0xf0, 0x02, 0xf7 } } },
        { "truncated note then a new note", { 0x90, 0x3c, 0x80, 0x3c, 0x00 }, { { 0x80, 0x3c, 0x00 } } },
        { "no running status", { 0x90, 0x3c, 0x7f, 0x3e, 0x7f, 0x40 }, { { 0x90, 0x3c, 0x7f } } },
        { "stray data bytes", { 0x01, 0x02, 0x90, 0x3c, 0x7f, 0x05 }, { { 0x90, 0x3c, 0x7f } } },
        { "stray end of sysex", { 0xf7, 0x90, 0x3c, 0x7f, 0xf7 }, { { 0x90, 0x3c, 0x7f } } },
        { "undefined status bytes", { 0xf4, 0x01, 0xf5, 0x02, 0x03, 0xc0, 0x01 }, { { 0xc0, 0x01 } } },
        { "end of sysex cuts a note short", { 0x90, 0x3c, 0xf7, 0x7f }, {} },
        { "nothing", {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (parseEveryWay (c.stream), c.messages);
    }
}

TEST (MidiStreamParser, SysExLongerThanTheLimitIsDroppedAndParsingRecovers)
{
    const Bytes note { 0x90, 0x3c, 0x7f };
    const auto longest = sysExOfSize (MidiStreamParser::maxSysExSize);

    struct Case
    {
        const char* what;
        Bytes stream;
        std::vector<Bytes> messages;
    };

    // The limit covers the whole message with its F0 and F7. The fixed sizes count as too long
    // only while the limit is below 70000. In the last row the 22 after the dropped SysEx is a
    // stray data byte, so only F8 and the short SysEx remain.
    const Case cases[] {
        { "at the limit", concat ({ longest, note }), { longest, note } },
        { "one byte over", concat ({ sysExOfSize (MidiStreamParser::maxSysExSize + 1), note }), { note } },
        { "endless, then a note", concat ({ sysExOfSize (300000), note }), { note } },
        { "endless, cut by a status", concat ({ Bytes (1, 0xf0), Bytes (200000, 0x11), note }), { note } },
        { "over the limit, then realtime, then whole sysex",
          concat ({ sysExOfSize (70000), Bytes { 0x22, 0xf8, 0xf0, 0x01, 0xf7 } }),
          { { 0xf8 }, { 0xf0, 0x01, 0xf7 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiStreamParser parser;
        EXPECT_EQ (bytesOf (parser.parse (c.stream.data(), c.stream.size())), c.messages);
    }
}

TEST (MidiStreamParser, GarbageOnlyYieldsWellFormedMessages)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    juce::Random random (1234);
    // One parser takes all 256 chunks, so messages may also straddle chunk borders.
    MidiStreamParser parser;
    Bytes chunk (4096);

    for (int round = 0; round < 256; ++round)
    {
        // Few F7 and many data bytes, so long SysEx runs occur as well as short messages.
        for (auto& b : chunk)
            b = (uint8_t) (random.nextInt (8) == 0 ? 0x80 + random.nextInt (0x80) : random.nextInt (0x80));

        // A failing ASSERT in here leaves only this callback, not the test; the size is checked
        // first because the lines below read raw[0].
        parser.feed (chunk.data(), chunk.size(), 0.0, [] (const juce::MidiMessage& m)
        {
            const auto* raw = m.getRawData();
            const auto size = (size_t) m.getRawDataSize();
            ASSERT_GE (size, 1u);
            ASSERT_GE (raw[0], 0x80);

            for (size_t i = 1; i < size; ++i)
            {
                // Only the closing byte of a SysEx may have its high bit set: in F0 01 F7 index 2
                // is exempt and index 1 is checked.
                if (! (raw[0] == 0xf0 && i == size - 1))
                    ASSERT_LT (raw[i], 0x80);
            }

            // The mask E0 picks out C0 to DF, the two-byte channel messages: D5 & E0 is C0.
            if (raw[0] == 0xf0)
            {
                EXPECT_EQ (raw[size - 1], 0xf7);
                EXPECT_LE (size, MidiStreamParser::maxSysExSize);
            }
            else if (raw[0] >= 0xf8 || raw[0] == 0xf6)
                EXPECT_EQ (size, 1u);
            else if ((raw[0] & 0xe0) == 0xc0 || raw[0] == 0xf1 || raw[0] == 0xf3)
                EXPECT_EQ (size, 2u);
            else
                EXPECT_EQ (size, 3u);
        });
    }

    // The garbage may end inside a message; the status byte 90 discards that remainder, so exactly
    // the note must come out.
    const Bytes note { 0x90, 0x3c, 0x7f };
    EXPECT_EQ (bytesOf (parser.parse (note.data(), note.size())), std::vector<Bytes> { note });
}

TEST (MidiStreamParser, StampsMessagesWithTheGivenTime)
{
    MidiStreamParser parser;
    const Bytes stream { 0x90, 0x3c, 0x7f, 0xf8 };
    const auto messages = parser.parse (stream.data(), stream.size(), 12.5);

    // Must stop here on a wrong count, as the next lines index both messages.
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0].getTimeStamp(), 12.5);
    EXPECT_EQ (messages[1].getTimeStamp(), 12.5);
}

TEST (MidiStreamParser, ResetForgetsAPartialMessage)
{
    MidiStreamParser parser;
    const Bytes start { 0x90, 0x3c }, rest { 0x7f, 0xc0, 0x01 };
    // Without the reset, the 7F that follows would complete this note and two messages would come
    // out.
    parser.parse (start.data(), start.size());
    parser.reset();

    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ (bytesOf (parser.parse (rest.data(), rest.size())), (std::vector<Bytes> { { 0xc0, 0x01 } }));
}
