/*
 * Checks that light signals compare and hash as values, and that the small types around them
 * (colours, signal lists, tempo lengths) convert as expected. Equality is covered twice: a table
 * names one difference per row, then a seeded random run looks for equal pairs whose hashes
 * disagree. Both rest on the rule hash containers need, that equal signals must hash alike, while
 * unequal ones are free to collide. The remaining tests compare defaults and conversions with
 * fixed numbers.
 */
#include "beluga/lights/Signal.h"
#include "beluga/lights/SignalList.h"
#include "beluga/lights/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Solvane::Beluga;

namespace
{
// One row of the equality table. Each function changes its own default signal, so a row states
// just what differs from the defaults.
struct EqualityCase
{
    const char* name;
    std::function<void (Signal&)> changeA;
    std::function<void (Signal&)> changeB;
    bool equal;
};

// Builds a distinct pointer to serve as an identity, without any real output behind it: 1 gives
// address 64, 2 gives 128. The tests here just store and compare it; it must not be dereferenced.
// Pass 1 or more, since 0 would give null, which is already the default output.
LightOutput* fakeOutput (std::uintptr_t n) { return reinterpret_cast<LightOutput*> (n * 64); }
} // namespace

TEST (BelugaSignal, EqualityAndHashCases)
{
    const std::vector<EqualityCase> cases {
        { "identical", [] (Signal&) {}, [] (Signal&) {}, true },
        { "range never counts", [] (Signal& s) { s.range = 3; }, [] (Signal& s) { s.range = 200; }, true },
        { "other output", [] (Signal& s) { s.output = fakeOutput (1); }, [] (Signal&) {}, false },
        { "other position", [] (Signal& s) { s.position = 12; }, [] (Signal&) {}, false },
        { "other red", [] (Signal& s) { s.color.r = 1; }, [] (Signal&) {}, false },
        { "other blue", [] (Signal& s) { s.color.b = 1; }, [] (Signal&) {}, false },
        { "other macro", [] (Signal& s) { s.macros[3] = 9; }, [] (Signal&) {}, false },
        { "other layer", [] (Signal& s) { s.layer = 2; }, [] (Signal&) {}, false },
        { "other blending", [] (Signal& s) { s.blending = BlendingType::Mask; }, [] (Signal&) {}, false },
        { "only the last routing entry counts", [] (Signal& s) { s.routes = { { 1 }, { 2, 3 } }; },
          [] (Signal& s) { s.routes = { { 9 }, { 2, 3 } }; }, true },
        { "last entries differ", [] (Signal& s) { s.routes = { { 2, 3 } }; }, [] (Signal& s) { s.routes = { { 2 } }; }, false },
        { "empty never equals non-empty", [] (Signal& s) { s.routes = { {} }; }, [] (Signal&) {}, false },
        { "both without a position", [] (Signal& s) { s.hasPosition = false; s.position = 1; },
          [] (Signal& s) { s.hasPosition = false; s.position = 2; }, true },
        // A position-less signal used to equal one at position 42 while hashing differently.
        { "no position against position 42", [] (Signal& s) { s.hasPosition = false; },
          [] (Signal& s) { s.position = 42; }, false },
    };

    for (const auto& c : cases)
    {
        Signal a, b;
        c.changeA (a);
        c.changeB (b);
        EXPECT_EQ (a == b, c.equal) << c.name;
        // The swapped order catches a comparison that treats its two sides differently, for
        // example one that looks at hasPosition on the left side alone.
        EXPECT_EQ (b == a, c.equal) << c.name;

        if (c.equal)
            EXPECT_EQ (SignalHash() (a), SignalHash() (b)) << c.name;
    }
}

TEST (BelugaSignal, RandomEqualSignalsHashAlike)
{
    // The fixed seed makes a run repeatable, so the pair number in a failure message leads back to
    // the same two signals.
    std::mt19937 rng (1234);
    auto pick = [&rng] (int n) { return (int) (rng() % (unsigned) n); };

    // Fields draw from two or three values so that separately made signals can also coincide.
    // Range draws from 300, because it must not affect equality.
    auto randomSignal = [&]
    {
        Signal s;
        s.output = pick (2) == 0 ? nullptr : fakeOutput ((std::uintptr_t) 1 + (std::uintptr_t) pick (2));
        s.hasPosition = pick (2) == 0;
        s.position = (std::uint8_t) pick (3);
        s.color = { pick (2), 0, pick (2) };
        s.layer = pick (2);
        s.blending = (BlendingType) pick (2);
        s.macros = { 1, 1, pick (2) + 1, 1 };
        s.range = pick (300);
        // pick (3) runs once, as the loop starts, giving zero to two routing entries of one number
        // each.
        for (int i = pick (3); i > 0; --i)
            s.routes.push_back ({ pick (2) });
        return s;
    };

    // Half the pairs are a signal and a variant of it, so that many pairs compare equal.
    auto variant = [&] (Signal s)
    {
        // Cases 0 and 6 keep the copy equal. Case 3 changes the first routing entry only if
        // another follows, so the last one, which counts, stays as it was. Case 5 sets green,
        // which randomSignal leaves at 0.
        switch (pick (7))
        {
            case 0: s.range = pick (300); break;
            case 1: s.position = (std::uint8_t) pick (3); break;
            case 2: s.hasPosition = ! s.hasPosition; break;
            case 3: if (s.routes.size() > 1) s.routes.front() = { 5 }; break;
            case 4: if (! s.routes.empty()) s.routes.back() = { pick (2) }; break;
            case 5: s.color.g = (std::uint8_t) pick (2); break;
            default: break;
        }
        return s;
    };

    int equalPairs = 0;

    for (int i = 0; i < 20000; ++i)
    {
        const auto a = randomSignal();
        const auto b = pick (2) == 0 ? variant (a) : randomSignal();

        if (a == b)
        {
            ++equalPairs;
            ASSERT_EQ (SignalHash() (a), SignalHash() (b)) << "pair " << i;
        }
    }

    // Without this the loop could pass by hardly comparing any hashes. About 10000 pairs are
    // variants, and 2 of the 7 cases always keep them equal, which alone gives some 2850.
    EXPECT_GT (equalPairs, 2000);
}

TEST (BelugaSignal, DefaultsAndColours)
{
    const Signal s;
    EXPECT_EQ (s.position, 11);
    EXPECT_EQ (s.range, 200);
    EXPECT_TRUE (s.hasPosition);
    EXPECT_EQ (s.color, Color (63, 63, 63));
    EXPECT_EQ (s.macros, (std::array<int, 4> { 1, 1, 1, 1 }));
    EXPECT_EQ (s.output, nullptr);

    // Unpacking keeps the low six bits of each byte and does not clamp: 0x7F becomes 63, but 0x40
    // becomes 0, where a clamp would give 63.
    const std::vector<std::pair<int, Color>> unpackCases {
        { 0x7F7F7F, { 63, 63, 63 } }, { 0x3F3F3F, { 63, 63, 63 } }, { 0x010203, { 1, 2, 3 } },
        { 0x7F0000, { 63, 0, 0 } }, { 0x400000, { 0, 0, 0 } },
    };

    for (const auto& [packed, colour] : unpackCases)
        EXPECT_EQ (Color::unpack (packed), colour) << std::hex << packed;

    EXPECT_TRUE (Color (0, 0, 0).isOff());
    EXPECT_TRUE (Color (0, 0, 1).isOn());
    EXPECT_EQ (Color (1, 2, 3).pack(), 0x010203);

    const SignalList one (s);
    EXPECT_EQ (one.signals.size(), 1u);
    EXPECT_FALSE (one.stop);
}

TEST (BelugaSignal, TempoTable)
{
    struct Row
    {
        int step, bpm;
        double ms;
    };

    // The rows fit 60000 / bpm * 2^(step - 5): step 5 at 120 bpm is 500 ms, step 9 is 16 times
    // that, and step 0 is 500 / 32 = 15.625.
    const std::vector<Row> rows { { 5, 120, 500.0 }, { 7, 120, 2000.0 }, { 0, 120, 15.625 },
                                  { 9, 120, 8000.0 }, { 9, 20, 48000.0 }, { 0, 999, 1.876876877 } };

    for (const auto& row : rows)
    {
        Time t;
        t.step = row.step;
        EXPECT_NEAR (t.durationMs (row.bpm), row.ms, 1e-6) << row.step << " at " << row.bpm;
    }

    // With mode false the length is the free value in milliseconds; the tempo passed in does not
    // scale it.
    Time freeTime;
    freeTime.mode = false;
    freeTime.free = 777;
    EXPECT_EQ (freeTime.durationMs (60), 777.0);
    EXPECT_STREQ (Length::stepName[5], "1/4");
}
