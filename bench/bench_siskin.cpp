// Wall time of a whole Siskin sync against a simulated Siskin that answers at once, beside the
// floor its 132 requests at one per 50 ms tick allow (6.6 s); and the time to build and lay out the
// Knobs Settings page. Needs a display for the worker's (unshown) progress window: run it under
// xvfb-run.
#include "SimSiskin.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/SyncCodes.h"
#include "common/WorkerThread.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"
#include "siskin/SiskinKnobSettingsV010000.h"
#include "siskin/SiskinSettingsPage.h"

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

void BM_SiskinFullSync (benchmark::State& state)
{
    const Setup setup;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-siskin-" + juce::Uuid().toString());
    folder.getChildFile ("usb").createDirectory();
    setenv ("SOLVANE_USB_ROOT", folder.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);

    {
        SimSiskin sim (folder, folder.getChildFile ("usb"));
        sim.setDistinctValues (4);
        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& siskin = *hub.getDevice (11);
        const auto synced = [&] { return siskin.isSynced() && siskin.getStatus() == Solvane::DEVICE_READY; };

        hub.tick(); // found, asked; the answer starts the first sync
        if (! runUntil (synced, 60000))
            state.SkipWithError ("the first sync did not end");

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            siskin.sync();
            if (! runUntil (synced, 60000))
            {
                state.SkipWithError ("a sync did not end");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }

        const int requests = (int) (Solvane::Siskin::syncDeviceParam.size() + Solvane::Siskin::syncKnobParam.size());
        state.counters["requests"] = requests;
        state.counters["floor_ms"] = requests * 50;
    }

    unsetenv ("SOLVANE_USB_ROOT");
    folder.deleteRecursively();
}
BENCHMARK (BM_SiskinFullSync)->Iterations (3)->UseManualTime()->Unit (benchmark::kMillisecond);

void BM_SiskinKnobsPageBuildAndLayout (benchmark::State& state)
{
    const Setup setup;
    Solvane::SiskinDeviceImpV010000 imp (nullptr);

    for (auto _ : state)
    {
        Solvane::SiskinSettingsPage page (new Solvane::SiskinKnobSettingsV010000 (nullptr, nullptr, &imp.getState()));
        page.setSize ((int) state.range (0), 700);
        benchmark::DoNotOptimize (page.getPanel()->getPanelContentHeight());
    }
}
BENCHMARK (BM_SiskinKnobsPageBuildAndLayout)->Arg (1000)->Arg (400)->Unit (benchmark::kMillisecond);

void BM_SiskinKnobsPageRelayout (benchmark::State& state)
{
    const Setup setup;
    Solvane::SiskinDeviceImpV010000 imp (nullptr);
    Solvane::SiskinSettingsPage page (new Solvane::SiskinKnobSettingsV010000 (nullptr, nullptr, &imp.getState()));
    int width = 1000;

    for (auto _ : state)
    {
        width = width == 1000 ? 999 : 1000;
        page.setSize (width, 700);
    }
}
BENCHMARK (BM_SiskinKnobsPageRelayout)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
