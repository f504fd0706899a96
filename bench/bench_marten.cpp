// The Marten: wall time of a whole sync against a simulated Marten that answers at once, beside the
// least its worker's ticks allow; its settings panel's layout and paint at 800 pixels; a sequence
// grid's paint with 512 notes. Needs a display for the worker's (unshown) progress window and the
// pages: run it under xvfb-run.
#include "SimMarten.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "compact/CompactWorkerThread.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
using bench::NoEnvironment;
using bench::QuietLog;

void BM_MartenFullSync (benchmark::State& state)
{
    const int steps = bench::smokeRun() ? 1 : (int) state.range (0);
    const int tickMs = bench::tickMs ((int) state.range (1));
    const bench::QuietRun run;
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);
    {
        // The Marten is told apart by its USB product id, which the simulator lists under the folder.
        const bench::PortFolder ports ("bench-marten-");
        SimMarten sim (ports.folder);
        sim.setDistinctSetup (4);
        for (int s = 0; s < 8; ++s)
        {
            auto sequence = sim.getSequence (s);
            sequence.length = (uint8_t) steps;
            sim.setSequence (s, sequence);
        }

        SolvaneComponent hub (ports.backend(), nullptr, false);
        bench::timeSyncs (state, hub, *hub.getDevice (5), true);
    }
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);

    // Status (ask, check), 41 settings, 32 knobs, 8 sequences (ask, check), every step (ask,
    // check) and two closing passes.
    const int floorTicks = 2 + 41 + 32 + 16 + 2 * 8 * steps + 2;
    state.counters["floor_ms"] = floorTicks * tickMs;
}
BENCHMARK (BM_MartenFullSync)->Args ({ 16, 100 })->Args ({ 64, 100 })->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_MartenPanelLayoutAndPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    NoEnvironment environment;
    QuietLog log;
    juce::Logger::setCurrentLogger (&log);
    Solvane::MartenDevice device (new Solvane::MartenDeviceImpV010400 (&environment));
    auto& page = dynamic_cast<Solvane::MartenDeviceImpV010400&> (*device.getImplementation()).getSettingsPage();
    auto& panel = page.getPanel();
    juce::Image image (juce::Image::ARGB, 800, 3000, true);

    int width = 800;
    for (auto _ : state)
    {
        panel.setSize (width, 600); // a real change each time, so the layout runs
        width = width == 800 ? 801 : 800;
        panel.updateSize();
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }

    juce::Logger::setCurrentLogger (nullptr);
}
BENCHMARK (BM_MartenPanelLayoutAndPaint)->Unit (benchmark::kMillisecond);

void BM_MartenGridPaint512 (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    NoEnvironment environment;
    QuietLog log;
    juce::Logger::setCurrentLogger (&log);
    Solvane::MartenDevice device (new Solvane::MartenDeviceImpV010400 (&environment));
    auto& sequencer = dynamic_cast<Solvane::MartenDeviceImpV010400&> (*device.getImplementation()).getSequencerPage();
    sequencer.updateGuiElement (0x6B, 64, 0, juce::sendNotificationSync);
    for (int step = 0; step < 64; ++step)
        for (int i = 0; i < 8; ++i)
            sequencer.addNote (0, 40 + i * 3, (float) step, 1, 0.8f, 1.0f, ferrocast::widgets::Standard);

    auto& grid = sequencer.getGrid (0);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, grid.getWidth()), juce::jmax (1, juce::jmin (4000, grid.getHeight())), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        grid.paintEntireComponent (g, true);
    }

    state.counters["notes"] = grid.getNumNotes();
    juce::Logger::setCurrentLogger (nullptr);
}
BENCHMARK (BM_MartenGridPaint512)->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
