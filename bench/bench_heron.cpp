// Wall time of a whole Heron sync against a simulated Heron that answers at once, beside the floor
// its 48 groups at two 10 ms ticks each allow (0.96 s); and the time to build and lay out the
// Device Settings page; and the time from a click on a pad's hotspot to its laid-out panel. Needs a display for the worker's (unshown) progress window: run it under
// xvfb-run.
#include "SimHeron.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/SyncCodes.h"
#include "common/WorkerThread.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronDeviceMapV010000.h"
#include "heron/HeronDeviceSettingsV010000.h"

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

void BM_HeronFullSync (benchmark::State& state)
{
    const Setup setup;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-heron-" + juce::Uuid().toString());
    folder.getChildFile ("usb").createDirectory();
    setenv ("SOLVANE_USB_ROOT", folder.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);

    {
        SimHeron sim (folder, folder.getChildFile ("usb"));
        sim.setDistinctValues (4);
        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& heron = *hub.getDevice (13);
        const auto synced = [&] { return heron.isSynced() && heron.getStatus() == Solvane::DEVICE_READY; };

        hub.tick(); // found, asked; the answer starts the first sync
        if (! runUntil (synced, 60000))
            state.SkipWithError ("the first sync did not end");

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            heron.sync();
            if (! runUntil (synced, 60000))
            {
                state.SkipWithError ("a sync did not end");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }

        const int groups = (int) Solvane::Heron::syncParam.size();
        state.counters["groups"] = groups;
        state.counters["floor_ms"] = groups * 2 * 10;
    }

    unsetenv ("SOLVANE_USB_ROOT");
    folder.deleteRecursively();
}
BENCHMARK (BM_HeronFullSync)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_HeronSettingsPageBuildAndLayout (benchmark::State& state)
{
    const Setup setup;
    Solvane::HeronDeviceImpV010000 imp (nullptr);

    for (auto _ : state)
    {
        Solvane::HeronDeviceSettingsV010000 page (nullptr, nullptr, &imp.getState());
        page.setSize ((int) state.range (0), 700);
        benchmark::DoNotOptimize (page.getPanelContentHeight());
    }
}
BENCHMARK (BM_HeronSettingsPageBuildAndLayout)->Arg (1000)->Arg (400)->Unit (benchmark::kMicrosecond);

void BM_HeronHotspotClickToPadPanel (benchmark::State& state)
{
    const Setup setup;
    Solvane::HeronDeviceImpV010000 imp (nullptr);
    imp.getState().setValue (Solvane::Heron::PresetIndex, 1);
    Solvane::HeronDeviceMapV010000 map (nullptr, nullptr, &imp.getState());
    map.setSize (1000, 700);
    map.createComponentSnapshot (map.getLocalBounds()); // the first paint places the picture

    // Pad 1's centre on the 980 by 385.875 picture at (10, 10).
    const juce::Point<float> pad1 (10.0f + (0.6845f + 0.0135f) * 980.0f, 10.0f + (0.276f + 0.0375f) * 385.875f);
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), pad1,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &map, &map, now, pad1, now, 1, false);

    for (auto _ : state)
    {
        map.mouseDown (press);
        benchmark::DoNotOptimize (map.getViewport().getViewedComponent()->getHeight());
    }
}
BENCHMARK (BM_HeronHotspotClickToPadPanel)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
