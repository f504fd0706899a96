// Wall time of a whole Siskin sync against a simulated Siskin that answers at once, beside the
// floor its 132 requests at one per 50 ms tick allow (6.6 s); and the time to build and lay out the
// Knobs Settings page. Needs a display for the worker's (unshown) progress window: run it under
// xvfb-run.
#include "SimSiskin.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/WorkerThread.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"
#include "siskin/SiskinKnobSettingsV010000.h"
#include "siskin/SiskinSettingsPage.h"
#include "siskin/SiskinSyncCodes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_SiskinFullSync (benchmark::State& state)
{
    const bench::QuietRun run;
    const bench::PortFolder ports ("bench-siskin-");
    SimSiskin sim (ports.folder, ports.usb());
    sim.setDistinctValues (4);
    SolvaneComponent hub (ports.backend(), nullptr, false);
    bench::timeSyncs (state, hub, *hub.getDevice (11));

    const int requests = (int) (Solvane::Siskin::syncDeviceParam.size() + Solvane::Siskin::syncKnobParam.size());
    state.counters["requests"] = requests;
    state.counters["floor_ms"] = requests * 50;
}
BENCHMARK (BM_SiskinFullSync)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_SiskinKnobsPageBuildAndLayout (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::SiskinDeviceImpV010000 imp (nullptr);

    for (auto _ : state)
    {
        Solvane::SiskinSettingsPage page (new Solvane::SiskinKnobSettingsV010000 (nullptr, nullptr, &imp.getState()));
        page.setSize ((int) state.range (0), 700);
        benchmark::DoNotOptimize (page.getPanel()->getPanelContentHeight());
    }
}
BENCHMARK (BM_SiskinKnobsPageBuildAndLayout)->Arg (1000)->Arg (400)->Unit (benchmark::kMillisecond);

void BM_SiskinKnobsPageRelayout (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::SiskinDeviceImpV010000 imp (nullptr);
    Solvane::SiskinSettingsPage page (new Solvane::SiskinKnobSettingsV010000 (nullptr, nullptr, &imp.getState()));
    int width = 1000;

    for (auto _ : state)
    {
        width = width == 1000 ? 999 : 1000;
        page.setSize (width, 700);
    }
}
BENCHMARK (BM_SiskinKnobsPageRelayout)->Unit (benchmark::kMicrosecond);
} // namespace

SOLVANE_BENCH_MAIN()
