/*
 * Checks how stacked lights on one pixel become a colour and how pixel changes become MIDI
 * messages. The pixel tests feed signals straight into a Pixel and read back its blended colour
 * and its layer map. The output tests call LightOutput directly and compare the raw bytes that
 * reach the recording environment, so neither group waits for a scheduler. Only the last test
 * needs one, to follow the registration of an output's screen.
 */
#include "EngineFixture.h"

#include <climits>

using namespace Solvane::Beluga;

namespace
{
struct Light
{
    int layer;
    BlendingType blending;
    int range;
    Color color;
};

// The cast narrows position to the signal's byte, so callers have to stay within 0 to 255. A black
// colour makes the result a release.
Signal lightAt (int position, const Light& l)
{
    Signal s;
    s.position = (std::uint8_t) position;
    s.layer = l.layer;
    s.blending = l.blending;
    s.range = l.range;
    s.color = l.color;
    return s;
}

// Enters the lights in list order, which matters when two share a layer: the later one replaces
// the earlier. Pixel and lights share position 11, because a pixel ignores signals for other
// positions.
Pixel pixelWith (const std::vector<Light>& lights)
{
    Pixel p;
    p.position = 11;
    for (const auto& l : lights)
        p.midiEnter (lightAt (11, l));
    return p;
}

constexpr auto N = BlendingType::Normal;
constexpr auto S = BlendingType::Screen;
constexpr auto M = BlendingType::Multiply;
constexpr auto K = BlendingType::Mask;
} // namespace

TEST (BelugaPixel, CompositingCases)
{
    struct Case
    {
        const char* name;
        std::vector<Light> lights;
        Color expected;
    };

    // A channel runs from 0 to 63, so multiplying 40 by 32 gives 40 * 32 / 63 = 20. A screen light
    // at layer 5 with range 2 does not reach the normal light at layer 0. In the last case the
    // distance is INT_MAX + 10; wrapped to 32 bits it would turn negative and seem to lie within
    // 200.
    const std::vector<Case> cases {
        { "base only", {}, { 0, 0, 0 } },
        { "one normal light", { { 0, N, 200, { 10, 20, 30 } } }, { 10, 20, 30 } },
        { "higher normal hides lower", { { 1, N, 200, { 1, 1, 1 } }, { 2, N, 200, { 2, 2, 2 } } }, { 2, 2, 2 } },
        { "screen over normal", { { 0, N, 200, { 0, 30, 0 } }, { 1, S, 200, { 20, 0, 0 } } }, { 20, 30, 0 } },
        { "multiply over normal", { { 0, N, 200, { 40, 40, 40 } }, { 1, M, 200, { 63, 32, 0 } } }, { 40, 20, 0 } },
        { "screen out of range is skipped", { { 0, N, 200, { 5, 6, 7 } }, { 5, S, 2, { 60, 0, 0 } } }, { 5, 6, 7 } },
        { "mask blacks out", { { 0, N, 200, { 5, 6, 7 } }, { 3, K, 200, { 1, 1, 1 } } }, { 0, 0, 0 } },
        { "normal above a mask shows", { { 0, N, 200, { 5, 6, 7 } }, { 3, K, 200, { 1, 1, 1 } }, { 4, N, 200, { 9, 9, 9 } } },
          { 9, 9, 9 } },
        { "newest light of a layer wins", { { 0, N, 200, { 1, 1, 1 } }, { 0, N, 200, { 3, 3, 3 } } }, { 3, 3, 3 } },
        // Layers near the ends of the int range: their difference does not fit 32 bits.
        { "layer difference beyond 32 bits", { { -10, N, 200, { 5, 6, 7 } }, { INT_MAX, S, 200, { 60, 0, 0 } } },
          { 5, 6, 7 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pixelWith (c.lights).getColor(), c.expected) << c.name;
}

TEST (BelugaPixel, ReleasesClearOnlyTheirOwnLayer)
{
    auto p = pixelWith ({ { 1, N, 200, { 1, 1, 1 } }, { 2, N, 200, { 2, 2, 2 } } });
    // Black at layer 2 removes that light and uncovers layer 1. The next release, for layer 7,
    // finds nothing to remove.
    p.midiEnter (lightAt (11, { 2, N, 200, { 0, 0, 0 } }));
    EXPECT_EQ (p.getColor(), Color (1, 1, 1));
    p.midiEnter (lightAt (11, { 7, N, 200, { 0, 0, 0 } }));
    EXPECT_EQ (p.getColor(), Color (1, 1, 1));
    p.midiEnter (lightAt (12, { 1, N, 200, { 0, 0, 0 } }));
    EXPECT_EQ (p.getColor(), Color (1, 1, 1)) << "another position is ignored";
    p.midiEnter (lightAt (11, { 1, N, 200, { 0, 0, 0 } }));
    EXPECT_EQ (p.getColor(), Color (0, 0, 0));
    // The one entry left is the black base, which stays after the last light has gone.
    EXPECT_EQ (p.layers.size(), 1u);
}

TEST (BelugaPixel, ExtremeLayersKeepTheirOwnKeys)
{
    auto p = pixelWith ({ { INT_MIN, N, 200, { 4, 4, 4 } } });
    // Layers are stored under their negated number. The negation is done in 64 bits because
    // 2147483648, the negative of INT_MIN, does not fit an int.
    EXPECT_EQ (p.layers.count (-(std::int64_t) INT_MIN), 1u);
    p.midiEnter (lightAt (11, { INT_MIN, N, 200, { 0, 0, 0 } }));
    EXPECT_EQ (p.layers.size(), 1u);
}

TEST (BelugaOutput, PositionsToLeds)
{
    // The table fits eight LEDs for positions 1 to 8 and then nine for each further row, so
    // position 88 gives 8 + 7 * 9 + 7 = 78. The second group, such as 9, 20 and 95, has no LED and
    // yields -1.
    const std::vector<std::pair<int, int>> table {
        { 1, 0 }, { 8, 7 }, { 11, 8 }, { 18, 15 }, { 19, 16 }, { 21, 17 }, { 29, 25 }, { 81, 71 }, { 88, 78 }, { 89, 79 },
        { 0, -1 }, { 9, -1 }, { 10, -1 }, { 20, -1 }, { 90, -1 }, { 95, -1 }, { 99, -1 }, { 100, -1 },
    };

    for (const auto& [position, led] : table)
        EXPECT_EQ (LightOutput::ledForPosition (position), led) << position;

    // Six-bit channels grow to seven bits with both ends kept. Doubling alone would stop at 126,
    // so the upper half gains one: 32 becomes 65 and 63 becomes 127.
    const std::vector<std::pair<int, int>> widening { { 0, 0 }, { 1, 2 }, { 31, 62 }, { 32, 65 }, { 63, 127 } };

    for (const auto& [six, seven] : widening)
        EXPECT_EQ (LightOutput::widen (six), seven) << six;
}

TEST (BelugaOutput, SendsEntriesThirtyEightAMessage)
{
    FakeAppEnvironment env;
    LightOutput output (&env, nullptr);

    output.send ({ { 19, 63, 31, 32 }, { 0, 1, 1, 1 }, { 95, 1, 1, 1 }, { 100, 1, 1, 1 } });
    ASSERT_EQ (env.sent.size(), 1u);
    // After nine header bytes comes a single five-byte entry: 3, LED 16, then 63, 31 and 32
    // widened to 127, 62 and 65. The three entries without an LED leave no trace.
    EXPECT_EQ (bytesOf (env.sent[0].message),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, 16, 0x7F, 62, 65, 0xF7 }));
    EXPECT_EQ (env.sent[0].description, "Light FX");

    env.sent.clear();
    output.send ({ { 0, 1, 1, 1 }, { 100, 1, 1, 1 } });
    EXPECT_TRUE (env.sent.empty()) << "nothing with an LED, nothing sent";

    // Collects 39 positions that have an LED, one more than a message holds. The sizes are then 9
    // + 190 + 1 = 200 bytes and 9 + 5 + 1 = 15.
    std::vector<RawUpdate> many;
    for (int p = 0; p <= 100 && many.size() < 39; ++p)
        if (LightOutput::ledForPosition (p) >= 0)
            many.push_back ({ (std::uint8_t) p, 1, 2, 3 });

    output.send (many);
    ASSERT_EQ (env.sent.size(), 2u);
    EXPECT_EQ (env.sent[0].message.getRawDataSize(), 9 + 38 * 5 + 1);
    EXPECT_EQ (env.sent[1].message.getRawDataSize(), 9 + 1 * 5 + 1);

    env.sent.clear();
    output.clearAll();
    ASSERT_EQ (env.sent.size(), 1u);
    EXPECT_EQ (bytesOf (env.sent[0].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x6C, 0x00, 0xF7 }));

    // No expectation follows: with a null environment the calls only have to return, even for a
    // list that has something to send.
    LightOutput silent (nullptr, nullptr);
    silent.send (many);
    silent.clearAll();
}

TEST (BelugaOutput, ScreenReportsOnlyChanges)
{
    FakeAppEnvironment env;
    LightOutput output (&env, nullptr);
    auto& screen = output.getScreen();

    Signal s;
    s.position = 88;
    s.color = { 10, 0, 0 };
    screen.pixels[88].midiEnter (s);
    screen.snapshotAndEmit();
    ASSERT_EQ (env.sent.size(), 1u);
    // Byte 10 is the LED of the first entry, after nine header bytes and the entry's leading 3.
    EXPECT_EQ (bytesOf (env.sent[0].message)[10], 78);

    screen.snapshotAndEmit();
    EXPECT_EQ (env.sent.size(), 1u) << "a second snapshot without change sends nothing";

    screen.clear();
    ASSERT_EQ (env.sent.size(), 2u) << "clearing reports at once";
    // Black goes out as an ordinary entry for LED 78, the one lit position, not as the short
    // message of clearAll.
    EXPECT_EQ (bytesOf (env.sent[1].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, 78, 0, 0, 0, 0xF7 }));
}

TEST (BelugaOutput, RegistersWithItsSchedulerForItsLifetime)
{
    // Declared outside the block so that the scheduler outlives the output registered with it.
    LightScheduler scheduler (std::make_unique<ManualLightClock>());
    Screen* screen = nullptr;
    {
        LightOutput output (nullptr, &scheduler);
        screen = &output.getScreen();
        EXPECT_TRUE (scheduler.isRegistered (screen));
    }
    // The output has gone, so the pointer may serve only as a lookup key here and must not be
    // dereferenced.
    EXPECT_FALSE (scheduler.isRegistered (screen));
}
