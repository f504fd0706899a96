// The Beluga's light engine: one frame of 80 presses through a track of N operators (Layer, Tone,
// Paint, a pass-all Key Filter, Refresh and Output mixed, a Group every tenth) on a stepped clock,
// through the iteration and emission to three messages at a counting environment; the cost per
// operator should stay flat across N. Also the signal hash and a Multi's route lookup with 80 held keys.
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Multi.h"
#include "beluga/lights/Project.h"

#include "BenchSupport.h"
#include "LightBenchOperators.h"

#include <benchmark/benchmark.h>

using namespace Solvane::Beluga;

namespace
{
class CountingEnvironment : public bench::NoEnvironment
{
public:
    void sendToMidiOutputs (const juce::MidiMessage&, const juce::String&) override { ++messages; }
    int messages = 0;
};

void BM_LightFrame (benchmark::State& state)
{
    const int n = (int) state.range (0);
    CountingEnvironment env;
    auto ownedClock = std::make_unique<ManualLightClock>();
    auto* clock = ownedClock.get();
    Project project (&env, std::move (ownedClock));
    auto& track = project.addTrack ("Track 1");
    std::vector<Paint*> paints;

    bench::appendMixedOperators (*track.chain, n, paints);
    std::vector<int> positions;

    for (int p = 0; p <= 100; ++p)
        if (LightOutput::ledForPosition (p) >= 0)
            positions.push_back (p);

    bool red = false;

    for (auto _ : state)
    {
        // Each frame changes all 80 LEDs, so it sends all three messages.
        red = ! red;
        for (auto* paint : paints)
            paint->color = red ? Color (63, 0, 0) : Color (0, 0, 63);

        const int before = env.messages;

        for (int p : positions)
            project.handleInput (p, true, 127);

        clock->advance (20.0);

        if (env.messages - before != 3)
        {
            state.SkipWithError ("a frame did not send three messages");
            break;
        }
    }

    state.counters["operators"] = n;
    state.counters["per_operator"] = benchmark::Counter ((double) n, benchmark::Counter::kIsIterationInvariantRate
                                                                        | benchmark::Counter::kInvert);
}
BENCHMARK (BM_LightFrame)->Arg (25)->Arg (50)->Arg (100)->Arg (200)->Arg (400)->Unit (benchmark::kMicrosecond);

void BM_SignalHash (benchmark::State& state)
{
    Signal s;
    s.routes = { { 1 }, { 2, 0 } };
    std::uint64_t sum = 0;

    for (auto _ : state)
    {
        s.position = (std::uint8_t) ((s.position + 1) % 101);
        sum += SignalHash() (s);
    }

    benchmark::DoNotOptimize (sum);
}
BENCHMARK (BM_SignalHash);

void BM_MultiRouteLookup (benchmark::State& state)
{
    std::vector<std::unique_ptr<Chain>> chains;
    for (int i = 0; i < 3; ++i)
        chains.push_back (std::make_unique<Chain>());

    Project project (nullptr, std::make_unique<ManualLightClock>());
    auto& track = project.addTrack ("Track 1");
    track.chain->insert (0, std::make_unique<Multi> (nullptr, std::move (chains), MultiType::Forward));
    auto& multi = static_cast<Multi&> (*track.chain->devices.front());

    for (int p = 0; p <= 100; ++p)
        if (LightOutput::ledForPosition (p) >= 0)
            project.handleInput (p, true, 127);

    if (multi.routeTable.size() != 80)
        state.SkipWithError ("80 keys should be held");

    auto key = project.makeInputSignal (45, true, 127);
    key.color = { 63, 63, 63 };

    for (auto _ : state)
        benchmark::DoNotOptimize (multi.routeTable.find (key));

    state.counters["held_keys"] = (double) multi.routeTable.size();
}
BENCHMARK (BM_MultiRouteLookup);
} // namespace

SOLVANE_BENCH_MAIN()
