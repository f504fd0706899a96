// The Wren: wall time of a whole read sync against a simulated Wren that answers at once with every
// sequence empty, beside the least its worker's ticks allow; and the settings panel's layout and
// paint at 800 pixels, whole and as the page shows it. Needs a display for the worker's (unshown)
// progress window: run it under xvfb-run.
#include "SimWren.h"
#include "hub/DeviceTable.h"
#include "bootloader/BootloaderDisplay.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenFirmwareUpdateThreadV010000.h"
#include "wren/WrenDeviceImpV010000.h"
#include "wren/WrenSyncCodes.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
/** Times the hub's read of a simulated Wren (the application does not list it: the table here
    does) at the given tick; `prepare` sets up what the controller holds. Returns the tick used. */
int timeWrenSync (benchmark::State& state, const char* folderPrefix, const std::function<void (SimWren&)>& prepare)
{
    const int tickMs = bench::tickMs ((int) state.range (0));
    const bench::QuietRun run;
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports (folderPrefix);
        SimWren sim (ports.folder);
        prepare (sim);
        SolvaneComponent hub (ports.backend(), nullptr, false, [] (Solvane::AppEnvironment* environment)
                              {
                                  auto devices = Solvane::DeviceTable::create (environment);
                                  devices.push_back (std::make_unique<Solvane::WrenDevice> (new Solvane::WrenDeviceImpV010000 (environment)));
                                  return devices;
                              });
        bench::timeSyncs (state, hub, *hub.getDevice (17));
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    return tickMs;
}

void BM_WrenFullSync (benchmark::State& state)
{
    const int tickMs = timeWrenSync (state, "bench-wren-", [] (SimWren& sim)
    {
        sim.setDistinctParameters (4);
        sim.setAllSequenceLengths (0);
    });

    // The status request and its answer's pass, one pass per setting, two per sequence (the request
    // and its answer), then the steps stage and the closing pass.
    const int passes = 2 + (int) Solvane::WrenGuiV010000_codes.size() + 16 + 8 + 2;
    state.counters["passes"] = passes;
    state.counters["passes_x_tick_ms"] = passes * tickMs;
}
BENCHMARK (BM_WrenFullSync)->Arg (100)->Arg (10)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

// The same read with eight 16-step sequences, each step a request of its own: the least it can
// take is 107 passes plus two per step (request and answer), 363 ticks.
void BM_WrenSequenceSync (benchmark::State& state)
{
    const int tickMs = timeWrenSync (state, "bench-wren-seq-", [] (SimWren& sim) { sim.setAllSequenceLengths (16); });

    const int passes = 107 + 2 * 8 * 16;
    state.counters["passes"] = passes;
    state.counters["passes_x_tick_ms"] = passes * tickMs;
}
BENCHMARK (BM_WrenSequenceSync)->Arg (100)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

// A 64 KiB upload to a simulated Wren bootloader that answers at once, beside the least its
// worker's ticks allow: 293 blocks of 224 bytes, one tick each.
void BM_WrenUpload64K (benchmark::State& state)
{
    const int tickMs = bench::tickMs ((int) state.range (0));
    constexpr int size = 64 * 1024;
    const bench::QuietRun run;
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports ("bench-wren-upload-");
        const auto image = ports.folder.getChildFile ("fw.bin");
        juce::MemoryBlock data (size);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) (i * 31);
        image.replaceWithData (data.getData(), data.getSize());

        SimWren sim (ports.folder);
        sim.setMode (SimCompactController::Mode::bootloader);
        sim.setUsbProductId (SimWren::bootloaderProductId);
        SolvaneComponent hub (ports.backend(), nullptr, false, [] (Solvane::AppEnvironment* environment)
                              {
                                  auto devices = Solvane::DeviceTable::create (environment);
                                  devices.push_back (std::make_unique<Solvane::WrenDevice> (new Solvane::WrenDeviceImpV010000 (environment)));
                                  devices.push_back (Solvane::wrenDescriptor().makeBootloaderDevice (environment));
                                  return devices;
                              });
        auto& bootloader = *hub.getDevice (18);
        hub.tick();
        if (! bench::runUntil ([&] { return bootloader.getStatus() == Solvane::DEVICE_READY; }, 20000, &hub))
            state.SkipWithError ("the bootloader did not answer");

        for (auto _ : state)
        {
            Solvane::WrenFirmwareUpdateThreadV010000::FileLocation = image.getFullPathName();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            dynamic_cast<Solvane::BootloaderDisplay*> (bootloader.getPage (0))->getUpdateButton().triggerClick();
            if (! bench::runUntil ([&] { return sim.isUploadComplete() && bootloader.getStatus() != Solvane::FIRMWARE_UPDATING_WAIT_RESPONSE
                                                && bootloader.getStatus() != Solvane::FIRMWARE_UPDATING; }, 600000, &hub))
            {
                state.SkipWithError ("the upload did not end");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }
        state.counters["blocks"] = sim.getNumFirmwareMessages();
        state.counters["floor_ms"] = ((size + 223) / 224) * tickMs;
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
}
BENCHMARK (BM_WrenUpload64K)->Arg (100)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

/** The settings panel of a Wren built without a hub. */
struct PanelOnly
{
    bench::NoEnvironment environment;
    Solvane::WrenDevice device { new Solvane::WrenDeviceImpV010000 (&environment) };

    Solvane::WrenDevSetV010000Types::WrenDevSetV010000Panel& panel()
    {
        return dynamic_cast<Solvane::WrenDeviceImpV010000&> (*device.getImplementation()).getSettingsPage().getPanel();
    }
};

void BM_WrenPanelLayout (benchmark::State& state)
{
    const bench::QuietRun run;
    PanelOnly wren;
    auto& panel = wren.panel();

    int width = 800;
    for (auto _ : state)
    {
        width = width == 800 ? 801 : 800; // a new size each time: a real layout pass
        panel.setPanelSize (width, 2842);
        panel.updateSize();
        benchmark::DoNotOptimize (panel.getPanelContentHeight());
    }
}
BENCHMARK (BM_WrenPanelLayout)->Unit (benchmark::kMillisecond);

void BM_WrenPanelPaint (benchmark::State& state)
{
    const bench::QuietRun run;
    PanelOnly wren;
    auto& panel = wren.panel();
    panel.setPanelSize (800, 2842);
    juce::Image image (juce::Image::ARGB, 800, 2842, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_WrenPanelPaint)->Unit (benchmark::kMillisecond);

// What a person sees: the page at 800 x 720, its viewport showing the panel's top.
void BM_WrenPagePaint (benchmark::State& state)
{
    const bench::QuietRun run;
    PanelOnly wren;
    auto& page = dynamic_cast<Solvane::WrenDeviceImpV010000&> (*wren.device.getImplementation()).getSettingsPage();
    page.setSize (800, 720);
    juce::Image image (juce::Image::ARGB, 800, 720, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        page.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_WrenPagePaint)->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
