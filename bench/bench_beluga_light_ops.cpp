// The light-effect engine's own costs, on a stepped clock (no display, no controller):
// the largest fade table, one frame of 80 LEDs with 100 timed operators repeating (against a
// 1 ms frame budget), Interpolate paths over 64 offsets, and reading and writing a 1 MB project.
#include "beluga/lights/Copy.h"
#include "beluga/lights/Fade.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/Loop.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Pattern.h"
#include "beluga/lights/Project.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Solvane::Beluga;

std::unique_ptr<Project> steppedProject()
{
    return std::make_unique<Project> (nullptr, std::make_unique<ManualLightClock>());
}

ManualLightClock& clockOf (Project& project)
{
    return static_cast<ManualLightClock&> (project.scheduler.getClock());
}

// Step 9 at 20 bpm with gate 4: the longest pass the editors set, 192 000 ms, 11 520 entries.
void BM_FadeGenerateLargest (benchmark::State& state)
{
    LightScheduler scheduler (std::make_unique<ManualLightClock>());
    LightRuntime runtime;
    runtime.bpm = 20;
    runtime.scheduler = &scheduler;
    Fade fade (Time { 9, true, 1000 }, 4.0, FadePlaybackType::Mono, { Color (63, 0, 0), Color (0, 63, 0), Color (0, 0, 63), Color() },
               { 0.0, 0.3, 0.6, 1.0 }, { 0, 1, 3 });
    fade.runtime = &runtime;
    for (auto _ : state)
    {
        fade.generate();
        benchmark::DoNotOptimize (fade.table.data());
    }
    state.counters["entries"] = (double) fade.table.size();
}
BENCHMARK (BM_FadeGenerateLargest)->Unit (benchmark::kMicrosecond);

void holdKeys (Project& project, int tracks, int keysPerTrack)
{
    for (int t = 0; t < tracks; ++t)
    {
        auto& track = project.addTrack ("Loop " + juce::String (t));
        track.chain->insert (0, std::make_unique<Loop> (Time { 5, false, 17 }, 1.0, 2, true));
    }
    std::vector<int> keys;
    for (int p = 1; p <= 8; ++p)
        keys.push_back (p);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 9; ++c)
            keys.push_back (10 * r + c);
    for (int i = 0; i < keysPerTrack; ++i)
        project.handleInput (keys[(size_t) i], true, 100);
}

// 100 timed operators running: a Loop in hold mode on all 80 keys plus one on 20 of them
// (every key reaches every track), each repeating once a frame. The time is one frame's work
// (16.7 ms of the stepped clock); the budget is 1 ms.
void BM_FrameOf80LedsWith100TimedLoops (benchmark::State& state)
{
    auto project = steppedProject();
    holdKeys (*project, 1, 80);
    auto& second = project->addTrack ("Twenty");
    second.chain->insert (0, std::make_unique<Loop> (Time { 5, false, 17 }, 1.0, 2, true));
    // Only the first 20 keys are held again, so only they repeat on the second track.
    for (int key : { 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23 })
        second.input (project->makeInputSignal (key, true, 100));

    auto& clock = clockOf (*project);
    clock.advance (100.0);
    for (auto _ : state)
        clock.advance (1000.0 / 60.0);
}
BENCHMARK (BM_FrameOf80LedsWith100TimedLoops)->Unit (benchmark::kMicrosecond);

// The heavy case: 100 Loop tracks, each repeating all 80 held keys every frame (8,000 repeats).
void BM_FrameOf100LoopTracksOn80Keys (benchmark::State& state)
{
    auto project = steppedProject();
    holdKeys (*project, 100, 80);
    auto& clock = clockOf (*project);
    clock.advance (100.0);
    for (auto _ : state)
        clock.advance (1000.0 / 60.0);
}
BENCHMARK (BM_FrameOf100LoopTracksOn80Keys)->Unit (benchmark::kMillisecond);

// The valid-position list of an Interpolate Copy with 64 bent offsets, as every press builds it.
void BM_InterpolatePaths64Offsets (benchmark::State& state)
{
    std::vector<Offset> offsets;
    std::vector<int> angles;
    for (int i = 0; i < 64; ++i)
    {
        offsets.push_back (i % 2 == 0 ? Offset { 0, 0, true, 1 + (i * 3) % 8, 1 + (i * 5) % 8 } : Offset { (i % 5) - 2, (i % 3) - 1 });
        angles.push_back ((i * 37) % 301 - 150);
    }
    Copy copy (Time { 5, false, 100 }, 1.0, 0.0, false, false, false, CopyType::Interpolate, GridType::Full, true, offsets, angles);
    Signal pressed;
    pressed.position = 44;
    size_t entries = 0;
    for (auto _ : state)
    {
        const auto list = copy.buildValidOffsets (pressed);
        entries = list.size();
        benchmark::DoNotOptimize (list.data());
    }
    state.counters["entries"] = (double) entries;
}
BENCHMARK (BM_InterpolatePaths64Offsets)->Unit (benchmark::kMicrosecond);

// 1,000 frames of 101 colours make a project file of about 1 MB; the argument is the frame count.
juce::var projectOfFrames (int count)
{
    auto project = steppedProject();
    auto& track = project->addTrack ("Frames");
    auto pattern = std::make_unique<Pattern>();
    pattern->frames.clear();
    for (int f = 0; f < count; ++f)
    {
        Frame frame;
        for (size_t k = 0; k < 101; ++k)
            frame.screen[k] = Color ((int) (k + f) % 64, (int) (k * 3) % 64, f % 64);
        pattern->frames.push_back (frame);
    }
    track.chain->insert (0, std::move (pattern));
    return serializeProject (project.get());
}

void BM_WriteProjectOfOneMegabyte (benchmark::State& state)
{
    const auto value = projectOfFrames ((int) state.range (0));
    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto text = toFileText (value);
        bytes = text.getNumBytesAsUTF8();
        benchmark::DoNotOptimize (text.toRawUTF8());
    }
    state.counters["bytes"] = (double) bytes;
}
BENCHMARK (BM_WriteProjectOfOneMegabyte)->Unit (benchmark::kMillisecond)->Arg (1000)->Arg (100)->Arg (10);

void BM_ReadProjectOfOneMegabyte (benchmark::State& state)
{
    const auto text = toFileText (projectOfFrames ((int) state.range (0)));
    auto project = steppedProject();
    for (auto _ : state)
    {
        juce::String error;
        if (! applyProject (parseFileText (text), *project, error))
            state.SkipWithError (error.toRawUTF8());
    }
    state.counters["bytes"] = (double) text.getNumBytesAsUTF8();
}
BENCHMARK (BM_ReadProjectOfOneMegabyte)->Unit (benchmark::kMillisecond)->Arg (1000)->Arg (100)->Arg (10);
} // namespace

BENCHMARK_MAIN();
