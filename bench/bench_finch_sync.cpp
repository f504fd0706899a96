// Wall time of a whole Finch read sync (the status request, 57 settings and 65 favourites values) and
// of the update pass that a project load ends with, against a simulated Finch that answers at once,
// beside the least its worker's ticks allow. Needs a display for the worker's (unshown) progress
// window: run it under xvfb-run.
#include "SimFinch.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "compact/CompactWorkerThread.h"
#include "finch/FinchDevice.h"
#include "finch/FinchSyncCodes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
/** Runs one kind of pass (read: a sync; write: the update pass) against a simulated Finch. */
void runPasses (benchmark::State& state, bool readMode)
{
    const int tickMs = bench::tickMs ((int) state.range (0));
    const bench::QuietRun run;
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports ("bench-finch-");
        SimFinch sim (ports.folder);
        sim.setDistinctSettings (4);
        sim.setDistinctFavourites (4);
        SolvaneComponent hub (ports.backend(), nullptr, false);
        auto& finch = *hub.getDevice (4);
        const auto synced = [&] { return finch.isSynced() && finch.getStatus() == Solvane::DEVICE_READY; };
        const auto updated = [&] { return finch.isUpdated() && finch.getStatus() == Solvane::DEVICE_READY; };

        if (readMode)
            bench::timeSyncs (state, hub, finch);
        else
            bench::timePasses (state, hub, synced, [&] { finch.updateDevice(); }, updated);
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);

    // One status request and one message per setting and favourites value; the job also spends
    // one pass on the status answer and two closing passes.
    const int messages = 1 + (int) (Solvane::FinchGuiV010000_codes.size() + Solvane::FinchFavGuiV010000_codes.size());
    const int passes = messages + 3;
    state.counters["messages"] = messages;
    state.counters["passes_x_tick_ms"] = passes * tickMs;
}

void BM_FinchFullSync (benchmark::State& state) { runPasses (state, true); }
void BM_FinchUpdatePass (benchmark::State& state) { runPasses (state, false); }

BENCHMARK (BM_FinchFullSync)->Arg (100)->Arg (10)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FinchUpdatePass)->Arg (100)->Arg (10)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
