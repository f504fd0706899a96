// What the benchmarks that drive a whole hub share: no prompts, no log, a port folder, a message loop
// run until done, and the timing of repeated syncs.
#pragma once

#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "common/AppEnvironment.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace bench
{
/** A smoke run (scripts/run-benches.sh --smoke) checks that every benchmark still runs, not how
    fast: the benchmarks that pace a controller in real time shrink their work to a token amount. */
inline bool smokeRun()
{
    return std::getenv ("SOLVANE_BENCH_SMOKE") != nullptr;
}

/** A worker tick of ms, or the shortest a smoke run needs to see the job through. */
inline int tickMs (int ms)
{
    return smokeRun() ? std::min (ms, 10) : ms;
}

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

/** A device built without a hub: nothing listens. */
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

/** The JUCE runtime for one benchmark, with the prompts and the log silenced while it lives. */
struct QuietRun
{
    QuietRun()
    {
        Solvane::UserPrompts::setInstance (&prompts);
        juce::Logger::setCurrentLogger (&log);
    }

    ~QuietRun()
    {
        juce::Logger::setCurrentLogger (nullptr);
        Solvane::UserPrompts::setInstance (nullptr);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    NoPrompts prompts;
    QuietLog log;
};

/** A fresh port folder whose "usb" child is the sysfs root the hub reads product ids from. */
struct PortFolder
{
    explicit PortFolder (const juce::String& name)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name + juce::Uuid().toString()))
    {
        usb().createDirectory();
        setenv ("SOLVANE_USB_ROOT", usb().getFullPathName().toRawUTF8(), 1);
    }

    ~PortFolder()
    {
        unsetenv ("SOLVANE_USB_ROOT");
        folder.deleteRecursively();
    }

    juce::File usb() const { return folder.getChildFile ("usb"); }
    std::unique_ptr<SocketFolderMidiBackend> backend() const { return std::make_unique<SocketFolderMidiBackend> (folder); }

    juce::File folder;
};

/** The hub's device of that kind, or null. */
template <typename Kind>
Kind* findDevice (SolvaneComponent& hub)
{
    for (int i = 0; i < hub.getNumDevices(); ++i)
        if (auto* d = dynamic_cast<Kind*> (hub.getDevice (i)))
            return d;
    return nullptr;
}

/** Runs the message loop until done() or the time-out; false on time-out. With a hub, its timer
    ticks every 500 ms as in the application. */
inline bool runUntil (const std::function<bool()>& done, int timeoutMs, SolvaneComponent* hub = nullptr)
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

/** Lets the hub find the controller and waits out the sync that finding it starts; then times each of
    the state's iterations of pass() until done() holds again. With tickHub the hub's timer runs too. */
inline void timePasses (benchmark::State& state, SolvaneComponent& hub, const std::function<bool()>& synced,
                        const std::function<void()>& pass, const std::function<bool()>& done, bool tickHub = false,
                        int timeoutMs = 600000)
{
    auto* ticked = tickHub ? &hub : nullptr;
    hub.tick(); // found, asked; the answer starts the first sync
    if (! runUntil (synced, timeoutMs, ticked))
    {
        state.SkipWithError ("the first sync did not end");
        return;
    }

    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        pass();
        if (! runUntil (done, timeoutMs, ticked))
        {
            state.SkipWithError ("a pass did not end");
            break;
        }
        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    }
}

/** timePasses with Device > Sync as the pass. */
inline void timeSyncs (benchmark::State& state, SolvaneComponent& hub, Solvane::Device& device, bool tickHub = false)
{
    const auto synced = [&device] { return device.isSynced() && device.getStatus() == Solvane::DEVICE_READY; };
    timePasses (state, hub, synced, [&device] { device.sync(); }, synced, tickHub);
}
} // namespace bench

/** A benchmark program's main: the atoms a bare X server lacks, then Google Benchmark. */
#define SOLVANE_BENCH_MAIN()                       \
    int main (int argc, char** argv)               \
    {                                              \
        internWindowManagerAtoms();                \
        benchmark::Initialize (&argc, argv);       \
        benchmark::RunSpecifiedBenchmarks();       \
        benchmark::Shutdown();                     \
        return 0;                                  \
    }
