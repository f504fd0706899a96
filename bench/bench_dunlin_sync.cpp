// Wall time of a whole Dunlin sync against a simulated Dunlin that answers at once, beside the
// least its worker's ticks allow. Needs a display for the worker's (unshown) progress window:
// run it under xvfb-run.
#include "SimDunlin.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/SyncCodes.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinWorkerThreadV010000.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
using bench::NoPrompts;
using bench::QuietLog;
using bench::runUntil;


void BM_DunlinFullSync (benchmark::State& state)
{
    const int tickMs = (int) state.range (0);

    juce::ScopedJuceInitialiser_GUI juce;
    NoPrompts prompts;
    QuietLog log;
    Solvane::UserPrompts::setInstance (&prompts);
    juce::Logger::setCurrentLogger (&log);
    Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (tickMs);

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-dunlin-" + juce::Uuid().toString());
    folder.createDirectory();

    {
        SimDunlin sim (folder);
        sim.setDistinctParameters (4);
        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& dunlin = *hub.getDevice (1);
        const auto synced = [&] { return dunlin.isSynced() && dunlin.getStatus() == Solvane::DEVICE_READY; };

        hub.tick(); // found, asked; the answer starts the first sync
        if (! runUntil (synced, 60000))
            state.SkipWithError ("the first sync did not end");

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            dunlin.sync();
            if (! runUntil (synced, 60000))
            {
                state.SkipWithError ("a sync did not end");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }

        // One status request and one request per setting; the job also spends one pass on the
        // status answer and two closing passes.
        const int requests = 1 + (int) Solvane::DunlinGuiV010000_codes.size();
        const int passes = requests + 3;
        state.counters["requests"] = requests;
        state.counters["requests_x_tick_ms"] = requests * tickMs;
        state.counters["passes_x_tick_ms"] = passes * tickMs;
    }

    folder.deleteRecursively();
    Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (Solvane::DunlinWorkerThreadV010000::defaultTickIntervalMs);
    juce::Logger::setCurrentLogger (nullptr);
    Solvane::UserPrompts::setInstance (nullptr);
}
BENCHMARK (BM_DunlinFullSync)->Arg (100)->Arg (10)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
