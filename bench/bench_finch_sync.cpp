// Wall time of a whole Finch read sync (the status request, 57 settings and 65 favourites values) and
// of the update pass that a project load ends with, against a simulated Finch that answers at once,
// beside the least its worker's ticks allow. Needs a display for the worker's (unshown) progress
// window: run it under xvfb-run.
#include "SimFinch.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/SyncCodes.h"
#include "compact/CompactWorkerThread.h"
#include "finch/FinchDevice.h"

#include <benchmark/benchmark.h>

namespace
{
/** Nobody answers; the jobs run without their windows. */
class NoPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }
};

class QuietLog : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

bool runUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    return true;
}

/** Runs one kind of pass (read: a sync; write: the update pass) against a simulated Finch. */
void runPasses (benchmark::State& state, bool readMode)
{
    const int tickMs = (int) state.range (0);

    juce::ScopedJuceInitialiser_GUI juce;
    NoPrompts prompts;
    QuietLog log;
    Solvane::UserPrompts::setInstance (&prompts);
    juce::Logger::setCurrentLogger (&log);
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-finch-" + juce::Uuid().toString());
    folder.createDirectory();

    {
        SimFinch sim (folder);
        sim.setDistinctSettings (4);
        sim.setDistinctFavourites (4);
        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& finch = *hub.getDevice (4);
        const auto done = [&] { return (readMode ? finch.isSynced() : finch.isUpdated()) && finch.getStatus() == Solvane::DEVICE_READY; };

        hub.tick(); // found, asked; the answer starts the first sync
        if (! runUntil ([&] { return finch.isSynced() && finch.getStatus() == Solvane::DEVICE_READY; }, 60000))
            state.SkipWithError ("the first sync did not end");

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();

            if (readMode)
                finch.sync();
            else
                finch.updateDevice();

            if (! runUntil (done, 60000))
            {
                state.SkipWithError ("a pass did not end");
                break;
            }

            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }

        // One status request and one message per setting and favourites value; the job also spends
        // one pass on the status answer and two closing passes.
        const int messages = 1 + (int) (Solvane::FinchGuiV010000_codes.size() + Solvane::FinchFavGuiV010000_codes.size());
        const int passes = messages + 3;
        state.counters["messages"] = messages;
        state.counters["passes_x_tick_ms"] = passes * tickMs;
    }

    folder.deleteRecursively();
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    juce::Logger::setCurrentLogger (nullptr);
    Solvane::UserPrompts::setInstance (nullptr);
}

void BM_FinchFullSync (benchmark::State& state) { runPasses (state, true); }
void BM_FinchUpdatePass (benchmark::State& state) { runPasses (state, false); }

BENCHMARK (BM_FinchFullSync)->Arg (100)->Arg (10)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FinchUpdatePass)->Arg (100)->Arg (10)->Iterations (2)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
