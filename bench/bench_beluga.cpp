// Wall time of a Beluga Save (195 messages, each sent once the one before is acknowledged) against
// a simulated Beluga that answers at once, beside the 196 ticks of 10 ms one message per tick would
// take; and of a 64 KiB firmware transfer to its bootloader, beside 426 chunks at one per 50 ms.
// Needs a display for the workers' (unshown) progress windows: run it under xvfb-run.
#include "SimBeluga.h"
#include "SimBootloaderController.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "beluga/BelugaBootloaderDevice.h"
#include "beluga/BelugaCustomThreadV010000.h"
#include "beluga/BelugaDescriptor.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaPresets.h"
#include "common/WorkerThread.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_BelugaSave (benchmark::State& state)
{
    // The order matters: destruction runs backwards, so the hub and the simulated Beluga go before
    // the folder they share is deleted, and JUCE and the silenced prompts outlast them.
    const bench::QuietRun run;
    const bench::PortFolder ports ("bench-beluga-");
    SimBeluga sim (ports.folder);
    SolvaneComponent hub (ports.backend(), nullptr, false);
    auto* device = bench::findDevice<Solvane::BelugaDevice> (hub);
    auto layout = Solvane::Beluga::createPreset (6);

    // The first tick is made by hand, as runUntil() makes its own only after 500 ms.
    hub.tick();
    if (! bench::runUntil ([&] { return device->getStatus() == Solvane::DEVICE_READY; }, 60000, &hub))
    {
        state.SkipWithError ("the Beluga was not found");
        return;
    }

    // Declared after the hub and the layout it is given pointers to, so it is destroyed before
    // them, also when a pass times out. A later pass replaces the worker before it within the
    // timed span.
    std::unique_ptr<Solvane::BelugaCustomThreadV010000> upload;

    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        upload = std::make_unique<Solvane::BelugaCustomThreadV010000> (&hub.getEnvironment(), device, layout.get());
        upload->setUserMode (1);
        upload->launch();

        // No hub is passed, so its timer does not tick during a Save. A thread can end without
        // having saved, hence the second test.
        if (! bench::runUntil ([&] { return ! upload->isThreadRunning(); }, 120000) || ! upload->getCustomJob().isSaved())
        {
            state.SkipWithError ("the Save did not end");
            break;
        }

        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    }

    // Both figures are written in, not counted from the run, so they must follow a change in the
    // number of messages. The floor is 1960 ms.
    state.counters["messages"] = 195;
    state.counters["floor_ms"] = 196 * 10;
}
BENCHMARK (BM_BelugaSave)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_BelugaFirmware64KiB (benchmark::State& state)
{
    const bench::QuietRun run;
    const bench::PortFolder ports ("bench-beluga-boot-");
    const int size = bench::smokeRun() ? 1000 : 65536;
    const auto file = ports.folder.getChildFile ("firmware.bin");
    juce::MemoryBlock data ((size_t) size);
    // The fixed seed gives the same bytes on each run, which keeps timings comparable.
    juce::Random random (3);
    for (int i = 0; i < size; ++i)
        static_cast<char*> (data.getData())[i] = (char) random.nextInt (256);
    file.replaceWithData (data.getData(), data.getSize());

    SimBootloaderController boot (ports.folder, SimBootloaderController::row ("Beluga"));
    SolvaneComponent hub (ports.backend(), nullptr, false);
    auto* device = bench::findDevice<Solvane::BelugaBootloaderDevice> (hub);

    hub.tick();
    if (! bench::runUntil ([&] { return device->getStatus() == Solvane::DEVICE_READY; }, 60000, &hub))
    {
        state.SkipWithError ("the bootloader was not found");
        return;
    }

    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        // The path travels through this shared variable, not as an argument, so it is set before
        // startUpdate().
        Solvane::Beluga::Firmware::FileLocation = file.getFullPathName();
        device->startUpdate();

        if (! bench::runUntil ([&] { return device->getStatus() == Solvane::FIRMWARE_UPDATE_DONE; }, 600000, &hub))
        {
            state.SkipWithError ("the transfer did not end");
            break;
        }

        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        // The time is already taken; this waits for the controller to be ready again, so that a
        // further pass would start from the same state.
        bench::runUntil ([&] { return device->getStatus() == Solvane::DEVICE_READY; }, 60000, &hub);
    }

    // Rounds up to whole chunks of 154 bytes: 65536 bytes give 65689 / 154 = 426, the last holding
    // 86, and a floor of 21300 ms. The 1000 bytes of a smoke run give 7.
    state.counters["chunks"] = (size + 153) / 154;
    state.counters["floor_ms"] = (size + 153) / 154 * 50;
}
BENCHMARK (BM_BelugaFirmware64KiB)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
