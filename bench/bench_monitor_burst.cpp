// The MIDI monitor under a burst: 1,000 rows in the table, then 1,000 more logged from a
// worker thread that holds the message-thread lock for each row, as the sync jobs do.
// Reports the time until the burst is through and every row is in the list box and painted,
// and the message thread's CPU time meanwhile. Needs a display (xvfb-run).
#include "monitor/MidiMonitorWindow.h"
#include "XServerAtoms.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <thread>

namespace
{
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

void BM_MonitorBurstOf1000 (benchmark::State& state)
{
    // 0: from a worker that holds the message-thread lock for each row, as the sync jobs do;
    // 1: on the message thread, as incoming batches and time-outs are.
    const bool fromWorker = state.range (0) == 0;
    internWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    MidiMonitorWindow window;
    window.setBounds (50, 50, 800, 600);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    const juce::String data ("F0 00 6A 3C 7F 48 10 F7 ");
    const juce::String description ("CHA_rowCHA_1");
    double cpu = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        window.getMonitor().getTable().clear();
        for (int i = 0; i < 1000; ++i)
            window.log ("Out", data, description);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        state.ResumeTiming();

        const auto cpuBefore = threadCpuSeconds();
        std::atomic<bool> done { false };
        std::thread worker ([&]
        {
            for (int i = 0; fromWorker && i < 1000; ++i)
            {
                const juce::MessageManagerLock lock;
                window.log ("Out", data, description);
            }
            done = true;
        });

        for (int i = 0; ! fromWorker && i < 1000; ++i)
            window.log ("In", data, description);

        auto& table = window.getMonitor().getTable();
        while (! done || table.getNumRowsShown() != table.getNumRows())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        worker.join();

        // The list box has every row; one display frame paints them.
        window.getPeer()->performAnyPendingRepaintsNow();
        cpu += threadCpuSeconds() - cpuBefore;
    }

    state.counters["msgThreadCpu_ms"] = benchmark::Counter (cpu * 1000.0, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK (BM_MonitorBurstOf1000)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK_MAIN();
