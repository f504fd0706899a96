// Wall time of a whole Heron sync against a simulated Heron that answers at once, beside the floor
// its 48 groups at two 10 ms ticks each allow (0.96 s); and the time to build and lay out the
// Device Settings page; and the time from a click on a pad's hotspot to its laid-out panel. Needs a display for the worker's (unshown) progress window: run it under
// xvfb-run.
#include "SimHeron.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/WorkerThread.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronDeviceMapV010000.h"
#include "heron/HeronDeviceSettingsV010000.h"
#include "heron/HeronSyncCodes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>


namespace
{
void BM_HeronFullSync (benchmark::State& state)
{
    const bench::QuietRun run;
    const bench::PortFolder ports ("bench-heron-");
    SimHeron sim (ports.folder, ports.usb());
    sim.setDistinctValues (4);
    SolvaneComponent hub (ports.backend(), nullptr, false);
    bench::timeSyncs (state, hub, *hub.getDevice (13));

    const int groups = (int) Solvane::Heron::syncParam.size();
    state.counters["groups"] = groups;
    state.counters["floor_ms"] = groups * 2 * 10;
}
BENCHMARK (BM_HeronFullSync)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_HeronSettingsPageBuildAndLayout (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::HeronDeviceImpV010000 imp (nullptr);

    for (auto _ : state)
    {
        Solvane::HeronDeviceSettingsV010000 page (nullptr, nullptr, &imp.getState());
        page.setSize ((int) state.range (0), 700);
        benchmark::DoNotOptimize (page.getPanelContentHeight());
    }
}
BENCHMARK (BM_HeronSettingsPageBuildAndLayout)->Arg (1000)->Arg (400)->Unit (benchmark::kMicrosecond);

void BM_HeronHotspotClickToPadPanel (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::HeronDeviceImpV010000 imp (nullptr);
    imp.getState().setValue (Solvane::Heron::PresetIndex, 1);
    Solvane::HeronDeviceMapV010000 map (nullptr, nullptr, &imp.getState());
    map.setSize (1000, 700);
    map.createComponentSnapshot (map.getLocalBounds()); // the first paint places the picture

    // Pad 1's centre on the 980 by 385.875 picture at (10, 10).
    const juce::Point<float> pad1 (10.0f + (0.6845f + 0.0135f) * 980.0f, 10.0f + (0.276f + 0.0375f) * 385.875f);
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), pad1,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &map, &map, now, pad1, now, 1, false);

    for (auto _ : state)
    {
        map.mouseDown (press);
        benchmark::DoNotOptimize (map.getViewport().getViewedComponent()->getHeight());
    }
}
BENCHMARK (BM_HeronHotspotClickToPadPanel)->Unit (benchmark::kMicrosecond);
} // namespace

SOLVANE_BENCH_MAIN()
