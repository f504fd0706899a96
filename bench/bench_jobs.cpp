// How worker jobs meet the person and the hub. 50 Plover syncs in a row against a simulated Plover with
// the application's timings (100 ms passes, the hub's 500 ms timer): misses counted (every request is
// answered, so there must be none) and the time per sync beside its floor of 38 requests x 100 ms.
// And the message thread's longest stall while a job's closing message box is up, with JUCE's own
// windows. Needs a display: run it under xvfb-run.
#include "BenchSupport.h"
#include "SimPlover.h"
#include "common/WorkerThread.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"
#include "plover/PloverFactoryResetJob.h"
#include "plover/PloverSyncJob.h"

#include <atomic>

namespace
{
void BM_PloverFiftySyncs (benchmark::State& state)
{
    const bench::QuietRun run;
    const bench::PortFolder ports ("bench-jobs-plover-");
    SimPlover sim (ports.folder);
    sim.setDistinctSetup (4);
    SolvaneComponent hub (ports.backend(), nullptr, false);
    auto& plover = dynamic_cast<Solvane::PloverDevice&> (*hub.getDevice (9));
    const auto imp = [&] { return dynamic_cast<Solvane::PloverDeviceImpV010000*> (plover.getImplementation()); };
    const auto synced = [&] { return plover.isSynced() && plover.getStatus() == Solvane::DEVICE_READY; };
    const auto ready = [&] { return plover.getStatus() == Solvane::DEVICE_READY; };
    const int syncs = bench::smokeRun() ? 2 : 50;

    hub.tick();
    if (! bench::runUntil (synced, 120000, &hub))
    {
        state.SkipWithError ("the first sync did not end");
        return;
    }

    int missed = 0, notSynced = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        for (int i = 0; i < syncs; ++i)
        {
            plover.sync();
            if (! bench::runUntil (ready, 120000, &hub))
            {
                state.SkipWithError ("a sync did not end");
                return;
            }
            missed += imp()->getSyncJob()->getValuesMissed();
            notSynced += plover.isSynced() ? 0 : 1;
        }
        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    }

    state.counters["syncs"] = syncs;
    state.counters["missed"] = missed;
    state.counters["not_synced"] = notSynced;
    state.counters["hub_timeouts"] = hub.getAnswerTimeouts();
    state.counters["floor_ms_per_sync"] = 38 * 100;
}
BENCHMARK (BM_PloverFiftySyncs)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

juce::Component* findBox (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->getName() == title && box->isShowing())
            return box;
    return nullptr;
}

/** A factory reset nobody confirms ends with JUCE's message box, raised on the worker inside a tick that
    holds the message lock; meanwhile the message thread is probed with a posted call every millisecond. */
void BM_MessageThreadStallWhileAJobsBoxIsUp (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    bench::QuietLog log;
    juce::Logger::setCurrentLogger (&log);
    Solvane::UserPrompts::setInstance (nullptr); // JUCE's own windows
    Solvane::WorkerThread::setTickOverrideMs (1);
    bench::NoEnvironment environment;
    Solvane::Device device;

    double longestStall = 0.0, boxUpAfter = 0.0;
    for (auto _ : state)
    {
        Solvane::WorkerThread thread ("Factory Reset...", false, std::make_unique<Solvane::PloverFactoryResetJob> (&environment, &device));
        const auto start = juce::Time::getMillisecondCounterHiRes();
        thread.launch();

        std::atomic<double> handledAt { 0.0 };
        double postedAt = 0.0, shownAt = 0.0;
        const auto end = start + 60000.0;

        // Probe until the box has been up for two seconds.
        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            const auto now = juce::Time::getMillisecondCounterHiRes();
            if (shownAt == 0.0 && findBox ("Factory Reset") != nullptr && ! thread.isThreadRunning())
                shownAt = now;
            if (shownAt > 0.0 && now - shownAt > 2000.0)
                break;

            if (postedAt == 0.0 || handledAt.load() > 0.0)
            {
                if (postedAt > 0.0 && shownAt > 0.0)
                    longestStall = juce::jmax (longestStall, handledAt.load() - postedAt);
                handledAt = 0.0;
                postedAt = juce::Time::getMillisecondCounterHiRes();
                juce::MessageManager::callAsync ([&handledAt] { handledAt = juce::Time::getMillisecondCounterHiRes(); });
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        if (shownAt == 0.0)
        {
            state.SkipWithError ("the box never came up");
            break;
        }
        boxUpAfter = shownAt - start;
        if (auto* box = findBox ("Factory Reset"))
            box->exitModalState (0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    }

    state.counters["longest_stall_ms"] = longestStall;
    state.counters["box_up_after_ms"] = boxUpAfter;
    Solvane::WorkerThread::setTickOverrideMs (0);
    juce::Logger::setCurrentLogger (nullptr);
}
BENCHMARK (BM_MessageThreadStallWhileAJobsBoxIsUp)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
