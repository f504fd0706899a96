// Wall time of a whole Dunlin sync against a simulated Dunlin that answers at once, beside the
// least its worker's ticks allow. Needs a display for the worker's (unshown) progress window:
// run it under xvfb-run.
#include "SimDunlin.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "dunlin/DunlinClasses.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinSyncCodes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_DunlinFullSync (benchmark::State& state)
{
    const int tickMs = bench::tickMs ((int) state.range (0));
    const bench::QuietRun run;
    Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports ("bench-dunlin-");
        SimDunlin sim (ports.folder);
        sim.setDistinctParameters (4);
        SolvaneComponent hub (ports.backend(), nullptr, false);
        bench::timeSyncs (state, hub, *hub.getDevice (1));
    }
    Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (Solvane::DunlinWorkerThreadV010000::defaultTickIntervalMs);

    // One status request and one request per setting; the job also spends one pass on the
    // status answer and two closing passes.
    const int requests = 1 + (int) Solvane::DunlinGuiV010000_codes.size();
    const int passes = requests + 3;
    state.counters["requests"] = requests;
    state.counters["requests_x_tick_ms"] = requests * tickMs;
    state.counters["passes_x_tick_ms"] = passes * tickMs;
}
BENCHMARK (BM_DunlinFullSync)->Arg (100)->Arg (10)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
