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
using bench::NoPrompts;
using bench::QuietLog;


class NoEnvironment : public Solvane::AppEnvironment
{
public:
    void setDeviceFirmwareVersion (int, int) override {}
    juce::StringArray* getSupportedDeviceInfo (int) override { return nullptr; }
    void foundConnectedDevice (int, const juce::MidiDeviceInfo*, const juce::MidiDeviceInfo*) override {}
    void disconnectedDevice (int) override {}
    void checkConnectedDevices() override {}
    void triggerEndBackgroundUpdate() override {}
    void sendToMidiOutputs (const juce::MidiMessage&, const juce::String&) override {}
    void setValueTreeDebuggerSource (juce::ValueTree&) override {}
    void resetRequestedCounter() override {}
};

/** Runs the message loop, with the hub's timer ticking every 500 ms as in the application. */
bool runUntil (const std::function<bool()>& done, int timeoutMs, SolvaneComponent* hub = nullptr)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto nextTick = juce::Time::getMillisecondCounter() + 500;
    while (! done())
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now > end)
            return false;
        if (hub != nullptr && now >= nextTick)
        {
            hub->tick();
            nextTick = now + 500;
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    return true;
}

void BM_MartenFullSync (benchmark::State& state)
{
    const int steps = (int) state.range (0);
    const int tickMs = (int) state.range (1);

    juce::ScopedJuceInitialiser_GUI juce;
    NoPrompts prompts;
    QuietLog log;
    Solvane::UserPrompts::setInstance (&prompts);
    juce::Logger::setCurrentLogger (&log);
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-marten-" + juce::Uuid().toString());
    folder.createDirectory();

    // The Marten is told apart by its USB product id, which the simulator lists under the folder.
    setenv ("SOLVANE_USB_ROOT", folder.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);

    {
        SimMarten sim (folder);
        sim.setDistinctSetup (4);
        for (int s = 0; s < 8; ++s)
        {
            auto sequence = sim.getSequence (s);
            sequence.length = (uint8_t) steps;
            sim.setSequence (s, sequence);
        }

        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& marten = *hub.getDevice (5);
        const auto synced = [&] { return marten.isSynced() && marten.getStatus() == Solvane::DEVICE_READY; };

        hub.tick();
        if (! runUntil (synced, 600000, &hub))
            state.SkipWithError ("the first sync did not end");

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            marten.sync();
            if (! runUntil (synced, 600000, &hub))
            {
                state.SkipWithError ("a sync did not end");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }

        // Status (ask, check), 41 settings, 32 knobs, 8 sequences (ask, check), every step (ask,
        // check) and two closing passes.
        const int floorTicks = 2 + 41 + 32 + 16 + 2 * 8 * steps + 2;
        state.counters["floor_ms"] = floorTicks * tickMs;
    }

    folder.deleteRecursively();
    unsetenv ("SOLVANE_USB_ROOT");
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    juce::Logger::setCurrentLogger (nullptr);
    Solvane::UserPrompts::setInstance (nullptr);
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

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
