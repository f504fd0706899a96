// The Lark: wall time of a whole sync against a simulated Lark that answers at once, beside the least
// its worker's ticks allow, for eight sequences of 16 and of 64 steps; and a 64 KiB firmware upload
// picked in the application, through the restart into the bootloader on the same port, beside its
// floor of one 56-byte block a tick. Needs a display for the workers' progress windows: run it under
// xvfb-run.
#include "SimLark.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int larkIndex = 0;

void BM_LarkFullSync (benchmark::State& state)
{
    const int steps = bench::smokeRun() ? 1 : (int) state.range (0);
    const int tickMs = bench::tickMs ((int) state.range (1));
    const bench::QuietRun run;
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports ("bench-lark-");
        SimLark sim (ports.folder);
        sim.setDistinctSetup (4);
        for (int s = 0; s < 8; ++s)
        {
            auto sequence = sim.getSequence (s);
            sequence.length = (uint8_t) steps;
            sim.setSequence (s, sequence);
        }

        SolvaneComponent hub (ports.backend(), nullptr, false);
        bench::timeSyncs (state, hub, *hub.getDevice (larkIndex), true);
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);

    // Status (ask, check), 47 settings, 8 sequences (ask, check), every step (ask, check), two closing passes.
    const int floorTicks = 2 + 47 + 16 + 2 * 8 * steps + 2;
    state.counters["floor_ms"] = floorTicks * tickMs;
}
BENCHMARK (BM_LarkFullSync)->Args ({ 16, 100 })->Args ({ 64, 100 })->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

class CountingPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String& title, const juce::String&, const juce::String&) override { last = title; }
    void showMessageBox (Icon, const juce::String& title, const juce::String&, const juce::String&) override { last = title; }
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }

    juce::String last;
};

void BM_LarkUpload64K (benchmark::State& state)
{
    const int tickMs = bench::tickMs ((int) state.range (0));
    const int size = bench::smokeRun() ? 560 : 64 * 1024;
    const bench::QuietRun run;
    CountingPrompts prompts;
    Solvane::UserPrompts::setInstance (&prompts);
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        const bench::PortFolder ports ("bench-lark-upload-");
        const auto image = ports.folder.getChildFile ("fw.bin");
        juce::MemoryBlock data ((size_t) size);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) (i * 31);
        image.replaceWithData (data.getData(), data.getSize());

        SimLark sim (ports.folder);
        SolvaneComponent hub (ports.backend(), nullptr, false);
        auto& lark = *hub.getDevice (larkIndex);
        hub.tick();
        if (! bench::runUntil ([&] { return lark.isSynced() && lark.getStatus() == Solvane::DEVICE_READY; }, 60000, &hub))
            state.SkipWithError ("the Lark did not sync");

        for (auto _ : state)
        {
            prompts.last.clear();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            hub.upgradeFirmwareFromFile (image);
            if (! bench::runUntil ([&] { return prompts.last.isNotEmpty(); }, 900000, &hub) || prompts.last != "Device Update Result")
            {
                state.SkipWithError ("the upload did not succeed");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }
        state.counters["floor_ms"] = ((size + 55) / 56 + 2) * tickMs;
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    Solvane::UserPrompts::setInstance (nullptr);
}
BENCHMARK (BM_LarkUpload64K)->Arg (100)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
