// The Ermine: wall time of Device > Sync (settings, knobs, presets) and of one 64-step sequence
// fetch against a simulated Ermine that answers at once, beside the least the workers' own ticks
// (20 ms and 50 ms) allow. Needs a display for the workers' (unshown) progress windows: run it
// under xvfb-run.
#include "SimErmine.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
struct ErmineRig
{
    explicit ErmineRig (const char* name) : ports (name)
    {
        sim = std::make_unique<SimErmine> (ports.folder);
        sim->setDistinctErmineSetup (4, 64);
        hub = std::make_unique<SolvaneComponent> (ports.backend(), nullptr, false);
    }

    ~ErmineRig()
    {
        hub.reset();
        sim.reset();
    }

    Solvane::Device& ermine() { return *hub->getDevice (7); }
    bool ready() { return ermine().isSynced() && ermine().getStatus() == Solvane::DEVICE_READY; }

    bench::QuietRun run;
    bench::PortFolder ports;
    std::unique_ptr<SimErmine> sim;
    std::unique_ptr<SolvaneComponent> hub;
};

void BM_ErmineReadSync (benchmark::State& state)
{
    ErmineRig rig ("bench-ermine-");
    bench::timeSyncs (state, *rig.hub, rig.ermine(), true);
    state.counters["floor_ms"] = 264 * 20; // one request per 20 ms tick
}
BENCHMARK (BM_ErmineReadSync)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_ErmineFetch64Steps (benchmark::State& state)
{
    ErmineRig rig ("bench-ermine-fetch-");
    auto sequence = rig.sim->getSequence (0);
    sequence.length = 64;
    rig.sim->setSequence (0, sequence);

    auto& imp = dynamic_cast<Solvane::ErmineDeviceImpV010800&> (*dynamic_cast<Solvane::ErmineDevice&> (rig.ermine()).getImplementation());
    const auto fetched = [&] { return rig.ermine().getStatus() == Solvane::DEVICE_READY && imp.getSyncJob() != nullptr
                                      && imp.getSyncJob()->getState() == 6; };
    bench::timePasses (state, *rig.hub, [&] { return rig.ready(); }, [&] { imp.fetchSequence (0); }, fetched, true);
    state.counters["floor_ms"] = 65 * 50; // the header and 64 steps, one per 50 ms tick
}
BENCHMARK (BM_ErmineFetch64Steps)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
