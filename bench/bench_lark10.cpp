// The Lark's first protocol: wall time of a whole load (Device > Load) of eight sequences of 16 steps
// against a simulated Lark in its 1.0.0 mode that answers at once, beside the floor its worker's ticks
// and pauses allow; and the layout and paint time of the hand-laid 1200 x 1200 settings page. The hub
// is given a device table whose Lark runs that protocol, as the application never does. Needs a display
// for the workers' progress windows: run it under xvfb-run.
#include "SimLark.h"
#include "XServerAtoms.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"
#include "midi/SocketFolderMidiBackend.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
class LarkDeviceV010000 : public Solvane::LarkDevice
{
public:
    explicit LarkDeviceV010000 (Solvane::AppEnvironment* environment) : LarkDevice (new Solvane::LarkDeviceImpV010000 (environment)) {}

protected:
    std::unique_ptr<Solvane::LarkDeviceImp> createImplementation (Solvane::AppEnvironment* environment) override
    {
        return std::make_unique<Solvane::LarkDeviceImpV010000> (environment);
    }
};

void BM_Lark10Load (benchmark::State& state)
{
    const int steps = bench::smokeRun() ? 1 : (int) state.range (0);
    const int tickMs = bench::tickMs ((int) state.range (1));
    const bench::QuietRun run;
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports ("bench-lark10-");
        SimLark sim (ports.folder, SimLark::defaultPortName, SimLark::Protocol::v010000);
        sim.setDistinctSetup (4);
        for (int s = 0; s < 8; ++s)
        {
            auto sequence = sim.getSequence (s);
            sequence.length = (uint8_t) steps;
            sim.setSequence (s, sequence);
        }

        SolvaneComponent hub (ports.backend(), nullptr, false, [] (Solvane::AppEnvironment* environment)
        {
            std::vector<std::unique_ptr<Solvane::Device>> devices;
            devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
            return devices;
        });
        auto& lark = *hub.getDevice (0);
        const auto synced = [&lark] { return lark.isSynced() && lark.getStatus() == Solvane::DEVICE_READY; };
        const auto loaded = [&lark] { return lark.isUpdated() && lark.getStatus() == Solvane::DEVICE_READY; };
        bench::timePasses (state, hub, synced, [&lark] { lark.updateDevice(); }, loaded, true);
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);

    // Status (ask, check), the fixed velocity, eight sequence headers and erases, every step, the store and
    // the closing ticks: (21 + steps) ticks, and the pause after each of the eight headers.
    state.counters["floor_ms"] = (21 + 8 * steps) * tickMs + 8 * Solvane::SequencerSyncJob::writePauseMs;
}
BENCHMARK (BM_Lark10Load)->Args ({ 16, 100 })->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_Lark10SettingsPage (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::LarkDeviceSettingsV010000 page (nullptr, nullptr);
    juce::Image image (juce::Image::ARGB, 1200, 1200, true);

    for (auto _ : state)
    {
        page.setBounds (0, 0, 1199, 1200);
        page.setBounds (0, 0, 1200, 1200);
        juce::Graphics g (image);
        page.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_Lark10SettingsPage)->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
