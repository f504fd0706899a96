// The Lark: wall time of a whole sync against a simulated Lark that answers at once, beside the least
// its worker's ticks allow, for eight sequences of 16 and of 64 steps; and a 64 KiB firmware upload
// picked in the application, through the restart into the bootloader on the same port, beside the
// floor the Lark's own timings allow, the restart's included (see BM_LarkUpload64K). Needs a display
// for the workers' progress windows: run it under xvfb-run.
#include "SimLark.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "compact/CompactFirmwareUpdateJob.h"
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
        // The floor the Lark's specified timings allow, most of it the restart's; the hub acts at its
        // 500 ms ticks, and each hand-over to it waits for the next one. Picked in the application, the
        // Lark is not in its bootloader and leaves the first block (sent at the job's first tick)
        // unanswered: the hub gives up on it at the eleventh tick that finds it waiting, the
        // first-response wait of 5000 ms after the first, and asks for the restart. The restart job
        // takes four ticks (the request, the status poll, its answer, the hand-over), seen at the hub's
        // next tick, which resumes the upload; that takes a tick per message and one to end, and the hub
        // tells its result at its next tick. A run lies up to one hub tick above this, by where the
        // hub's ticks fall after the block went out.
        constexpr int hubTickMs = 500;
        const auto seenByHub = [] (int ms) { return (ms + hubTickMs - 1) / hubTickMs * hubTickMs; };
        const int messages = Solvane::CompactFirmwareUpdateJob::countMessages (size, 56);
        const int firstResponseWaitMs = hub.getDevice (larkIndex)->getfmUpdateFirstResponseWaitTimeMS();
        state.counters["floor_ms"] = tickMs + firstResponseWaitMs + seenByHub (4 * tickMs) + seenByHub ((messages + 1) * tickMs);
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    Solvane::UserPrompts::setInstance (nullptr);
}
BENCHMARK (BM_LarkUpload64K)->Arg (100)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
