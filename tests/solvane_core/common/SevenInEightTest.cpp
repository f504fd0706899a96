/*
 * Checks that eight-bit data survives being carried as seven-bit bytes: each group of up to seven
 * bytes is sent as one byte of collected top bits, then the bytes without them. packInto and
 * unpackInto call the codec on a buffer with a guarded tail and hand back a Packed, from which the
 * tests judge the count, the bytes and any overrun together. Fixed tables pin the exact bytes
 * first, cut or malformed input comes next, and seeded random data then covers many lengths and
 * buffer sizes.
 */
#include "common/SevenInEight.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <string>
#include <vector>

using Solvane::SevenInEight;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// Has its top bit set, so no correctly packed byte can equal it and a packed byte written too far
// cannot pass for an untouched one.
constexpr std::uint8_t guard = 0xEE;
constexpr int guardBytes = 16;

struct Packed
{
    Bytes bytes;
    // Kept exactly as the codec gave it, so a wrong or negative count still reaches the test even
    // though the helpers clamp it for their own indexing.
    int returned = 0;
    bool guardKept = true; // nothing written at or past the returned count
};

/** Packs into a buffer of capacity bytes followed by guard bytes, all filled with the guard. */
Packed packInto (const Bytes& data, int capacity)
{
    // The extra guard bytes keep the buffer non-empty at capacity 0, so the codec still gets a
    // real output pointer, and a small overrun lands in memory the test owns.
    Bytes buffer ((size_t) (capacity + guardBytes), guard);
    Packed p;
    p.returned = SevenInEight::pack (data.data(), (int) data.size(), buffer.data(), capacity);

    // The scan starts at the returned count, not at the capacity, so bytes scribbled into unused
    // room count as a failure too. With capacity 9 and 8 returned, buffer[8] must still hold the
    // guard.
    for (size_t i = (size_t) juce::jmax (0, p.returned); i < buffer.size(); ++i)
        p.guardKept = p.guardKept && buffer[i] == guard;

    // Clamped so that a count outside 0 to capacity cannot form a bad iterator range; the test
    // then fails on its comparisons instead of crashing here.
    p.bytes.assign (buffer.begin(), buffer.begin() + juce::jlimit (0, capacity, p.returned));
    return p;
}

Packed unpackInto (const Bytes& packed, int capacity)
{
    Bytes buffer ((size_t) (capacity + guardBytes), guard);
    Packed p;
    p.returned = SevenInEight::unpack (packed.data(), (int) packed.size(), buffer.data(), capacity);

    for (size_t i = (size_t) juce::jmax (0, p.returned); i < buffer.size(); ++i)
        p.guardKept = p.guardKept && buffer[i] == guard;

    p.bytes.assign (buffer.begin(), buffer.begin() + juce::jlimit (0, capacity, p.returned));
    return p;
}

Bytes randomBytes (juce::Random& random, int length)
{
    // The caller's generator is advanced, so successive calls give different data, while the fixed
    // seeds in the tests make a failing length repeatable.
    Bytes data ((size_t) length);
    for (auto& b : data)
        b = (std::uint8_t) random.nextInt (256);
    return data;
}

/** Every packed byte is a SysEx data byte. */
bool allSevenBit (const Bytes& bytes)
{
    // An empty vector passes, so length 0 and room 0 need no special case in the tests.
    return std::all_of (bytes.begin(), bytes.end(), [] (std::uint8_t b) { return b < 0x80; });
}
} // namespace

TEST (SevenInEight, PacksAsTheWireCarriesIt)
{
    struct Case
    {
        const char* name;
        Bytes data;
        Bytes packed;
    };

    // Bit 0 of the top-bits byte belongs to the first byte of its group. For 0x80, 0x01, 0xFF bits
    // 0 and 2 are set, giving 0x05, followed by 0x00, 0x01, 0x7F. In the thirteen-byte row the
    // second group has only six bytes, and its first, third and fifth have the top bit: 0x15.
    const Case cases[] = {
        { "nothing", {}, {} },
        { "one byte, top bit set", { 0x80 }, { 0x01, 0x00 } },
        { "one byte, top bit clear", { 0x7F }, { 0x00, 0x7F } },
        { "two bytes", { 0x81, 0x02 }, { 0x01, 0x01, 0x02 } },
        { "three bytes", { 0x80, 0x01, 0xFF }, { 0x05, 0x00, 0x01, 0x7F } },
        { "six bytes", { 0x00, 0x81, 0x7F, 0xFF, 0x40, 0xC0 }, { 0x2A, 0x00, 0x01, 0x7F, 0x7F, 0x40, 0x40 } },
        { "seven bytes, all FF", { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
          { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F } },
        { "seven bytes, mixed", { 0x80, 0x01, 0xFF, 0x00, 0x7F, 0x81, 0x02 },
          { 0x25, 0x00, 0x01, 0x7F, 0x00, 0x7F, 0x01, 0x02 } },
        { "eight bytes, no top bits", { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08 },
          { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 } },
        { "eight bytes, top bits in the first group", { 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x08 },
          { 0x7F, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 } },
        { "eight bytes, top bit in the second group", { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88 },
          { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x08 } },
        { "eight bytes, mixed", { 0x80, 0x01, 0xFF, 0x7F, 0x00, 0x81, 0x02, 0xC3 },
          { 0x25, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x01, 0x02, 0x01, 0x43 } },
        { "thirteen bytes",
          { 0x10, 0x91, 0x22, 0xA3, 0x34, 0xB5, 0x46, 0xC7, 0x58, 0xD9, 0x6A, 0xEB, 0x7C },
          { 0x2A, 0x10, 0x11, 0x22, 0x23, 0x34, 0x35, 0x46, 0x15, 0x47, 0x58, 0x59, 0x6A, 0x6B, 0x7C } },
        { "fourteen bytes, all 80",
          { 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80 },
          { 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 } },
        { "fifteen bytes",
          { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0xFE },
          { 0x00, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x7E } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto length = (int) c.data.size();

        // One byte is added for each group begun: 15 bytes make three groups and pack into 18, and
        // 18 packed bytes lead back to 15.
        EXPECT_EQ (SevenInEight::packedSize (length), (int) c.packed.size());
        EXPECT_EQ (SevenInEight::unpackedSize ((int) c.packed.size()), length);

        const auto packed = packInto (c.data, (int) c.packed.size());
        EXPECT_EQ (packed.returned, (int) c.packed.size());
        EXPECT_EQ (packed.bytes, c.packed);
        EXPECT_TRUE (packed.guardKept);

        // Unpacks the table's bytes rather than what pack just produced, so matching mistakes in
        // the two directions cannot cancel out.
        const auto unpacked = unpackInto (c.packed, length);
        EXPECT_EQ (unpacked.returned, length);
        EXPECT_EQ (unpacked.bytes, c.data);
        EXPECT_TRUE (unpacked.guardKept);
    }
}

TEST (SevenInEight, UnpacksWhatTheWireMayCut)
{
    struct Case
    {
        const char* name;
        Bytes packed;
        Bytes data;
    };

    // A top-bits byte with nothing after it yields no data, so 1 packed byte unpacks to 0 and 9
    // unpack to 7. In the group cut short, 0x05 still announces a third byte, but only the two
    // that arrived are given back.
    const Case cases[] = {
        { "a lone top-bits byte", { 0x7F }, {} },
        { "a group cut short", { 0x05, 0x00, 0x01 }, { 0x80, 0x01 } },
        { "a whole group and a lone top-bits byte", { 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x7F },
          { 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 } },
        { "the top-bits byte's own top bit", { 0x81, 0x00 }, { 0x80 } },
        // Only the group's top-bits byte gives a data byte its top bit, whatever a malformed message holds.
        { "a stray top bit in a data byte", { 0x00, 0xC1, 0x81 }, { 0x41, 0x01 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (SevenInEight::unpackedSize ((int) c.packed.size()), (int) c.data.size());

        const auto unpacked = unpackInto (c.packed, SevenInEight::unpackedSize ((int) c.packed.size()));
        EXPECT_EQ (unpacked.bytes, c.data);
        EXPECT_TRUE (unpacked.guardKept);
    }
}

TEST (SevenInEight, NothingIsWrittenPastTheReturnedCountWhateverTheRoom)
{
    juce::Random random (25);

    // Lengths on both sides of the group boundaries at 7 and 14, where the number of top-bits
    // bytes changes, together with some longer ones.
    for (int length : { 0, 1, 6, 7, 8, 13, 14, 15, 21, 100, 223 })
    {
        const auto data = randomBytes (random, length);
        const int full = SevenInEight::packedSize (length);

        // Every room from none to more than enough: the leading bytes that fit are packed whole.
        for (int capacity = 0; capacity <= full + 2; ++capacity)
        {
            SCOPED_TRACE ("length " + std::to_string (length) + ", room " + std::to_string (capacity));
            const auto packed = packInto (data, capacity);
            // A last free byte that could hold only a top-bits byte stays unused. With room 9 and
            // 100 bytes of data, unpackedSize (9) is 7, so 7 bytes are packed and 8 are returned,
            // not 9.
            const int fitting = juce::jmin (length, SevenInEight::unpackedSize (capacity));

            EXPECT_EQ (packed.returned, SevenInEight::packedSize (fitting));
            EXPECT_LE (packed.returned, capacity);
            EXPECT_TRUE (packed.guardKept);
            EXPECT_TRUE (allSevenBit (packed.bytes));

            const auto back = unpackInto (packed.bytes, fitting);
            EXPECT_EQ (back.bytes, Bytes (data.begin(), data.begin() + fitting));
        }

        const auto packed = packInto (data, full);

        // Unpacking can stop at any byte, since each output byte is complete by itself; the count
        // is therefore simply the smaller of length and room, with no rounding to groups.
        for (int capacity = 0; capacity <= length + 2; ++capacity)
        {
            SCOPED_TRACE ("unpacking length " + std::to_string (length) + ", room " + std::to_string (capacity));
            const auto unpacked = unpackInto (packed.bytes, capacity);
            const int fitting = juce::jmin (length, capacity);

            EXPECT_EQ (unpacked.returned, fitting);
            EXPECT_TRUE (unpacked.guardKept);
            EXPECT_EQ (unpacked.bytes, Bytes (data.begin(), data.begin() + fitting));
        }
    }

    // A null pointer or a negative length or room must give 0 and leave the output alone; the last
    // comparison checks that across the six calls.
    std::uint8_t out[4] = { guard, guard, guard, guard };
    const std::uint8_t some[] = { 0x80, 0x01 };
    EXPECT_EQ (SevenInEight::pack (nullptr, 2, out, 4), 0);
    EXPECT_EQ (SevenInEight::pack (some, 2, nullptr, 4), 0);
    EXPECT_EQ (SevenInEight::pack (some, -1, out, 4), 0);
    EXPECT_EQ (SevenInEight::unpack (nullptr, 2, out, 4), 0);
    EXPECT_EQ (SevenInEight::unpack (some, -1, out, 4), 0);
    EXPECT_EQ (SevenInEight::unpack (some, 2, out, -1), 0);
    EXPECT_EQ (Bytes (out, out + 4), Bytes (4, guard));
}

TEST (SevenInEight, UnpackingGivesBackWhatWasPackedForEveryLength)
{
    juce::Random random (7);

    // Steps by one up to 240, so each remainder of a group of seven comes up many times, then by
    // 37, which shares no factor with 7 and so keeps changing the remainder up to 1091.
    for (int length = 0; length <= 1100; length += (length < 240 ? 1 : 37))
    {
        SCOPED_TRACE (length);
        const auto data = randomBytes (random, length);
        const auto packed = packInto (data, SevenInEight::packedSize (length));
        ASSERT_EQ (packed.returned, SevenInEight::packedSize (length));
        EXPECT_TRUE (allSevenBit (packed.bytes));

        const auto back = unpackInto (packed.bytes, length);
        EXPECT_EQ (back.bytes, data);
    }
}
