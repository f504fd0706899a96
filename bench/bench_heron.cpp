// Wall time of a whole Heron sync against a simulated Heron that answers at once, beside the floor
// its 48 groups at two 10 ms ticks each allow (0.96 s); and the time to build and lay out the
// Device Settings page. Needs a display for the worker's (unshown) progress window: run it under
// xvfb-run.
#include "SimHeron.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/SyncCodes.h"
#include "common/WorkerThread.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronDeviceSettingsV010000.h"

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
} // namespace

SOLVANE_BENCH_MAIN()
