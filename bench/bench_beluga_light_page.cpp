// The Beluga's "Light Effects" page as a person meets it:
// - refreshTrackEditor, the rebuild of every card after each change of the chain, with 100
//   operators of every kind and with containers nested three deep (Group > Multi > Choke);
// - one paint of the chain view as it shows at 1000 x 600 (what every activity flash repaints);
// - press to LED: a pad played on a simulated Beluga, through the port folder, the hub, the page
//   and a track of 100 operators, until the simulator's LED changes. The engine gathers changes for
//   at least 4.17 ms (1000 / 240) before it sends them: that is the floor this is set against.
// Needs a display: run it under xvfb-run.
#include "SimBeluga.h"
#include "beluga/BelugaDevice.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/LightOutput.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Track.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/DeviceAddMenu.h"

#include "BenchSupport.h"
#include "LightBenchOperators.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

namespace
{
using namespace Solvane::Beluga;
using Page = Solvane::BelugaLightEffectsV010000;

/** A page on its own (no hub, no controller), on a stepped clock, at the size the pictures use. */
std::unique_ptr<Page> pageAlone()
{
    auto page = std::make_unique<Page> (nullptr, nullptr, std::make_unique<ManualLightClock>());
    page->setSize (1000, 600);
    return page;
}

/** n operators of every kind the add menu offers, in its order, each with its default settings. */
void fillWithEveryKind (Page& page, int n)
{
    const auto names = deviceAddMenuEntries();
    auto& chain = *page.currentChain();
    for (int i = 0; i < n; ++i)
        chain.insert ((int) chain.devices.size(), makeDeviceByName (names[i % names.size()]));
}

/** n nests of containers three deep. */
void fillWithNests (Page& page, int n)
{
    auto& chain = *page.currentChain();
    for (int i = 0; i < n; ++i)
        chain.insert ((int) chain.devices.size(), bench::nestedContainers (3));
}

enum class Fill
{
    everyKind,
    nests
};

void fill (Page& page, Fill kind, int n)
{
    kind == Fill::everyKind ? fillWithEveryKind (page, n) : fillWithNests (page, n);
    page.refreshTrackEditor();
}

// Budget: a click that adds, cuts or pastes an operator should feel immediate (under 100 ms).
void BM_RefreshTrackEditor (benchmark::State& state, Fill kind)
{
    const bench::QuietRun run;
    auto page = pageAlone();
    fill (*page, kind, (int) state.range (0));

    for (auto _ : state)
        page->refreshTrackEditor();

    state.counters["cards"] = (double) page->chainContent.cards.size();
    state.counters["operators"] = bench::countOperators (*page->currentChain());
    state.counters["budget_ms"] = 100;
}
BENCHMARK_CAPTURE (BM_RefreshTrackEditor, every_kind, Fill::everyKind)->Arg (10)->Arg (100)->Unit (benchmark::kMillisecond);
// 14 nests are 98 operators, three levels of container editors each.
BENCHMARK_CAPTURE (BM_RefreshTrackEditor, nested_three_deep, Fill::nests)->Arg (1)->Arg (14)->Unit (benchmark::kMillisecond);

// Budget: one frame at 60 Hz (16.7 ms); the activity dots repaint their cards at 30 Hz.
void BM_ChainViewPaint (benchmark::State& state, Fill kind)
{
    const bench::QuietRun run;
    auto page = pageAlone();
    fill (*page, kind, (int) state.range (0));
    auto& view = page->chainViewport;
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.counters["cards"] = (double) page->chainContent.cards.size();
    state.counters["budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK_CAPTURE (BM_ChainViewPaint, every_kind, Fill::everyKind)->Arg (100)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ChainViewPaint, nested_three_deep, Fill::nests)->Arg (14)->Unit (benchmark::kMillisecond);

/** When the LED first changed after `from` (an index into the simulator's changes) to a colour that
    is lit (on) or dark, or a negative time while it has not. */
double ledChangeTime (const SimBeluga& sim, size_t from, int led, bool lit)
{
    const auto changes = sim.getLedChanges();
    for (size_t i = from; i < changes.size(); ++i)
    {
        const auto& c = changes[i];
        if (c.led == led && ((c.value.r + c.value.g + c.value.b) > 0) == lit)
            return c.timeMs;
    }
    return -1.0;
}

/** Waits on the calling thread (not the message thread) until the LED changes; false after 10 s. */
bool waitForLed (const SimBeluga& sim, size_t from, int led, bool lit, double& when)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + 10000.0;
    while ((when = ledChangeTime (sim, from, led, lit)) < 0.0)
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }
    return true;
}

/** The presses are played from a thread of their own while the message thread runs JUCE's own
    dispatch loop, as in the application (a loop that pumps in steps would add its own waits).
    Each press is timed from just before the simulator sends it to the arrival of its LED's
    change there; the benchmark's iterations then report those times. */
void BM_PressToLed (benchmark::State& state)
{
    const int operators = (int) state.range (0);
    const int presses = (int) state.max_iterations;
    const bench::QuietRun run;
    const bench::PortFolder ports ("bench-beluga-lights-");
    SimBeluga sim (ports.folder);
    SolvaneComponent hub (ports.backend(), nullptr, false);
    // The page takes presses only while it shows.
    hub.setSize (1200, 800);
    hub.addToDesktop (0);
    hub.setVisible (true);
    auto* device = bench::findDevice<Solvane::BelugaDevice> (hub);

    hub.tick();
    if (device == nullptr
        || ! bench::runUntil ([&] { return hub.getCurrentDevice() != nullptr && device->getStatus() == Solvane::DEVICE_READY; },
                              60000, &hub))
    {
        state.SkipWithError ("the Beluga was not found");
        return;
    }
    hub.changeDevicePage (2);
    auto* page = dynamic_cast<Page*> (hub.getShownPage());
    if (page == nullptr || ! bench::runUntil ([&] { return sim.isInProgramMode(); }, 60000))
    {
        state.SkipWithError ("the Light Effects page did not show");
        return;
    }
    std::vector<Paint*> paints;
    bench::appendMixedOperators (*page->currentChain(), operators, paints);
    page->refreshTrackEditor();

    std::vector<int> pads;
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 8; ++column)
            pads.push_back (10 * row + column);

    std::vector<double> latencies;
    std::atomic<bool> failed { false };
    std::thread player ([&]
    {
        for (int i = 0; i < presses && ! failed; ++i)
        {
            const int note = pads[(size_t) i % pads.size()];
            const int led = LightOutput::ledForPosition (Page::positionOfNote (note));
            // Idle past the 16.67 ms the engine keeps between two sends, so the press meets the
            // gathering floor and not the wait for the previous send.
            std::this_thread::sleep_for (std::chrono::milliseconds (25));
            const auto from = sim.getLedChanges().size();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            double lit = 0.0, dark = 0.0;
            if (! sim.playPad (note, 127) || ! waitForLed (sim, from, led, true, lit))
            {
                failed = true;
                break;
            }
            latencies.push_back (lit - start);
            if (! sim.playPad (note, 0) || ! waitForLed (sim, from, led, false, dark))
                failed = true;
        }
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });
    juce::MessageManager::getInstance()->runDispatchLoop();
    player.join();

    if (failed || latencies.size() != (size_t) presses)
    {
        state.SkipWithError ("a press did not reach its LED within 10 s");
        return;
    }

    size_t k = 0;
    for (auto _ : state)
        state.SetIterationTime (latencies[k++ % latencies.size()] / 1000.0);

    std::sort (latencies.begin(), latencies.end());
    state.counters["cards"] = (double) page->chainContent.cards.size();
    state.counters["operators"] = bench::countOperators (*page->currentChain());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
    state.counters["floor_ms"] = 1000.0 / 240.0;
}
// A fixed count of presses (the player plays exactly as many as the benchmark iterates).
BENCHMARK (BM_PressToLed)->Arg (0)->Arg (100)->Iterations (bench::smokeRun() ? 3 : 64)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
