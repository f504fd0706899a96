// What the application costs while nobody uses it: the main component in its window, with the
// hub's own timer running, once with no controller and once with a simulated Dunlin that has
// been synced (its progress window shown and closed, as in the application). Measures the
// process's CPU time and the message thread's wake-ups over a few seconds of the real message
// loop. Needs a display (xvfb-run).
#include "SimDunlin.h"
#include "app/MainComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "XServerAtoms.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace juce
{
// The message loop's one step, as JUCE's endless loop takes it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr int measuredSeconds = 5;

/** Prompts that let the jobs show their progress windows, as the application's do. */
class WindowedPrompts : public bench::NoPrompts
{
public:
    bool showsProgressWindows() override { return true; }
};

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_utime.tv_usec * 1e-6
           + (double) usage.ru_stime.tv_sec + (double) usage.ru_stime.tv_usec * 1e-6;
}

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

/** Times this thread has gone to sleep and been woken again. */
long threadWakeUps()
{
    const auto status = juce::File ("/proc/self/task/" + juce::String ((int) syscall (SYS_gettid)) + "/status").loadFileAsString();
    juce::StringArray lines;
    lines.addLines (status);
    for (auto& line : lines)
        if (line.startsWith ("voluntary_ctxt_switches:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return 0;
}

/** Runs the message loop as the application's does, sleeping until something happens, for the
    given time. (JUCE's own timed loop polls every millisecond, and its endless one cannot be
    entered again once stopped.) */
void runMessageLoopFor (int milliseconds)
{
    bool due = false;
    juce::Timer::callAfterDelay (milliseconds, [&due] { due = true; });
    while (! due)
        juce::dispatchNextMessageOnSystemQueue (false);
}

void measureIdle (benchmark::State& state, bool withController)
{
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-idle-" + juce::Uuid().toString());
    const auto ports = home.getChildFile ("midi");
    ports.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("SOLVANE_USB_ROOT", home.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    WindowedPrompts prompts;
    Solvane::UserPrompts::setInstance (&prompts);

    {
        std::unique_ptr<SimDunlin> sim;
        if (withController)
            sim = std::make_unique<SimDunlin> (ports);

        juce::PropertiesFile::Options options;
        options.applicationName = "Solvane";
        options.filenameSuffix = ".settings";
        juce::PropertiesFile settings (home.getChildFile ("Solvane.settings"), options);

        MainComponent::Services services;
        services.midiBackend = std::make_unique<SocketFolderMidiBackend> (ports);

        juce::DocumentWindow window ("Solvane", juce::Colours::black, juce::DocumentWindow::allButtons, true);
        window.setUsingNativeTitleBar (true);
        window.setContentOwned (new MainComponent (&settings, std::move (services)), true);
        window.setVisible (true);

        auto& main = dynamic_cast<MainComponent&> (*window.getContentComponent());
        auto& hub = main.getHub();

        if (withController)
        {
            const auto synced = [&]
            {
                auto* current = hub.getCurrentDevice();
                return current != nullptr && current->device->isSynced() && current->device->getStatus() == Solvane::DEVICE_READY;
            };
            if (! bench::runUntil (synced, 60000))
                state.SkipWithError ("the controller was not synced");
        }

        runMessageLoopFor (3000); // the progress window closes, the page settles

        for (auto _ : state)
        {
            const auto cpuBefore = processCpuSeconds();
            const auto threadCpuBefore = threadCpuSeconds();
            const auto wakeUpsBefore = threadWakeUps();
            runMessageLoopFor (measuredSeconds * 1000);
            const auto cpu = processCpuSeconds() - cpuBefore;
            const auto threadCpu = threadCpuSeconds() - threadCpuBefore;
            const auto wakeUps = threadWakeUps() - wakeUpsBefore;

            state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / measuredSeconds;
            state.counters["message_thread_cpu_percent"] = 100.0 * threadCpu / measuredSeconds;
            state.counters["message_thread_wakeups_per_s"] = (double) wakeUps / measuredSeconds;
        }

        state.counters["desktop_windows"] = juce::Desktop::getInstance().getNumComponents();
    }

    Solvane::UserPrompts::setInstance (nullptr);
    home.deleteRecursively();
}

void BM_IdleWithoutController (benchmark::State& state) { measureIdle (state, false); }
void BM_IdleWithSyncedDunlin (benchmark::State& state) { measureIdle (state, true); }

BENCHMARK (BM_IdleWithoutController)->Iterations (1)->UseRealTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_IdleWithSyncedDunlin)->Iterations (1)->UseRealTime()->Unit (benchmark::kSecond);
} // namespace

int main (int argc, char** argv)
{
    internWindowManagerAtoms();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
