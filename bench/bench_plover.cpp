// Wall time of a Plover read sync (38 requests) against a simulated Plover that answers at once,
// beside its floor of about 40 ticks of 100 ms; and of an "All Preset" Trackloom export (1536
// answers) beside its floor of two 20 ms ticks per answer. Needs a display for the workers'
// (unshown) progress windows: run it under xvfb-run.
#include "SimPlover.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
using bench::NoPrompts;
using bench::QuietLog;
using bench::runUntil;

struct Setup
{
    Setup()
    {
        Solvane::UserPrompts::setInstance (&prompts);
        juce::Logger::setCurrentLogger (&log);
    }

    ~Setup()
    {
        juce::Logger::setCurrentLogger (nullptr);
        Solvane::UserPrompts::setInstance (nullptr);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    NoPrompts prompts;
    QuietLog log;
};

/** A connected, synced Plover behind a hub, for the body to use. */
template <typename Body>
void withPlover (benchmark::State& state, Body&& body)
{
    const Setup setup;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-plover-" + juce::Uuid().toString());
    folder.getChildFile ("usb").createDirectory();
    setenv ("SOLVANE_USB_ROOT", folder.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);

    {
        SimPlover sim (folder);
        sim.setDistinctSetup (4);
        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& plover = *hub.getDevice (9);
        const auto synced = [&] { return plover.isSynced() && plover.getStatus() == Solvane::DEVICE_READY; };

        hub.tick(); // found, asked; the answer starts the first sync
        if (! runUntil (synced, 60000))
            state.SkipWithError ("the first sync did not end");
        else
            body (hub, plover, synced, folder);
    }

    unsetenv ("SOLVANE_USB_ROOT");
    folder.deleteRecursively();
}

void BM_PloverReadSync (benchmark::State& state)
{
    withPlover (state, [&] (SolvaneComponent&, Solvane::Device& plover, auto& synced, const juce::File&)
    {
        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            plover.sync();
            if (! runUntil (synced, 60000))
            {
                state.SkipWithError ("a sync did not end");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }
    });

    state.counters["requests"] = 38;
    state.counters["floor_ms"] = 40 * 100;
}
BENCHMARK (BM_PloverReadSync)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_PloverAllPresetExport (benchmark::State& state)
{
    withPlover (state, [&] (SolvaneComponent&, Solvane::Device& plover, auto&, const juce::File& folder)
    {
        auto& imp = dynamic_cast<Solvane::PloverDeviceImpV010000&> (*dynamic_cast<Solvane::PloverDevice&> (plover).getImplementation());
        const auto file = folder.getChildFile ("all.syx");

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            // A smoke run exports one preset instead of all of them.
            if (! imp.exportTo (bench::smokeRun() ? Solvane::trackloomCurrentPreset : Solvane::trackloomAllPreset, file)
                || ! runUntil ([&] { return imp.getTransferJob() != nullptr && imp.getTransferJob()->isOver(); }, 200000)
                || imp.getTransferJob()->getResult() != Solvane::transferFinished)
            {
                state.SkipWithError ("the export did not finish");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }
    });

    state.counters["answers"] = 1536;
    state.counters["floor_ms"] = 1536 * 2 * 20;
}
BENCHMARK (BM_PloverAllPresetExport)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
