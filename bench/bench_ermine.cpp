// The Ermine: wall time of Device > Sync (settings, knobs, presets), of one 64-step sequence
// fetch, of saving a project whose sequences were never read, and of a 64 KiB firmware upload against a simulated Ermine that answers at once, beside
// the least the workers' own ticks (20, 50 and 10 ms) allow; and the settings panel's relayout.
// Needs a display for the workers' (unshown) progress windows: run it under xvfb-run.
#include "SimErmine.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "ermine/ErmineDeviceSettingsV010800.h"
#include "ermine/ErmineDescriptor.h"
#include "project/ProjectFile.h"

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
                                      && imp.getSyncJob()->getStage() == Solvane::SequencerSyncJob::Stage::finish; };
    bench::timePasses (state, *rig.hub, [&] { return rig.ready(); }, [&] { imp.fetchSequence (0); }, fetched, true);
    state.counters["floor_ms"] = 65 * 50; // the header and 64 steps, one per 50 ms tick
}
BENCHMARK (BM_ErmineFetch64Steps)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_ErmineSaveUnreadSequences (benchmark::State& state)
{
    // A project saved right after Device > Sync, before any tab was opened: Save reads nothing
    // from the controller (it marks the eight sequences as never read), so it takes file time only.
    ErmineRig rig ("bench-ermine-save-");
    rig.hub->tick();
    if (! bench::runUntil ([&] { return rig.ready(); }, 600000, rig.hub.get()))
        state.SkipWithError ("the first sync did not end");

    const auto file = rig.ports.folder.getChildFile ("project.ermine");
    rig.sim->clearReceived();

    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        if (ProjectFile::save (rig.ermine(), file).failed())
            state.SkipWithError ("the save failed");
        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    }

    state.counters["requests"] = rig.sim->getNumReceived();
    state.counters["bytes"] = (double) file.getSize();
}
BENCHMARK (BM_ErmineSaveUnreadSequences)->Iterations (20)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_ErmineUpload64KiB (benchmark::State& state)
{
    ErmineRig rig ("bench-ermine-upload-");
    rig.hub->tick();
    if (! bench::runUntil ([&] { return rig.ready(); }, 600000, rig.hub.get()))
        state.SkipWithError ("the first sync did not end");

    constexpr int size = 64 * 1024;
    const auto firmware = rig.ports.folder.getChildFile ("ermine.bin");
    firmware.replaceWithData (std::vector<char> (size, 0x35).data(), size);

    auto& boot = dynamic_cast<Solvane::ErmineBootloaderDevice&> (*rig.hub->getDevice (8));
    rig.sim->setRestartDelay (100);
    // Each iteration uploads again to the same bootloader: a real Ermine restarts into its new
    // firmware after the end block, so this one is held in its bootloader, as a failing one stays.
    rig.sim->setStaysInBootloader (true);
    rig.ermine().updateDeviceFirmwareFromFile (firmware.getFullPathName());
    const auto bootReady = [&] { return rig.hub->getCurrentDevice() != nullptr && rig.hub->getCurrentDevice()->device == &boot
                                        && boot.getStatus() == Solvane::DEVICE_READY; };
    if (! bench::runUntil (bootReady, 600000, rig.hub.get()))
        state.SkipWithError ("the bootloader did not come");

    for (auto _ : state)
    {
        Solvane::Ermine::Firmware::FileLocation = firmware.getFullPathName();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        boot.setStatus (Solvane::FIRMWARE_UPDATING);
        boot.getImplementation()->startFirmwareUpdate (&boot);
        if (! bench::runUntil ([&] { return boot.getStatus() == Solvane::FIRMWARE_UPDATE_DONE; }, 600000))
        {
            state.SkipWithError ("an upload did not end");
            break;
        }
        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        if (! bench::runUntil (bootReady, 600000, rig.hub.get()))
        {
            state.SkipWithError ("the bootloader was not ready for the next upload");
            break;
        }
    }

    state.counters["floor_ms"] = (size / 512 + 1) * 10; // one block per 10 ms tick, and the end
}
BENCHMARK (BM_ErmineUpload64KiB)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_ErmineSettingsRelayout (benchmark::State& state)
{
    bench::QuietRun run;
    bench::NoEnvironment environment;
    Solvane::ErmineDeviceSettingsV010800 page (&environment, nullptr);
    int width = 1000;

    for (auto _ : state)
    {
        width = width == 1000 ? 1001 : 1000;
        page.setSize (width, 800);
    }
}
BENCHMARK (BM_ErmineSettingsRelayout)->Unit (benchmark::kMicrosecond);
} // namespace

SOLVANE_BENCH_MAIN()
