// The Beluga's Custom Mode page at 1000 x 600: one full paint of a preset's picture, and one
// itemDragMove, the call made on every mouse movement of a drag (a hit test over 64 pads and
// the preview's checks; it repaints only when the preview changes).
#include "BenchSupport.h"
#include "beluga/pages/BelugaCustomModeV010000.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_BelugaCustomModePaint (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::BelugaCustomModeV010000 page (nullptr, nullptr);
    page.setSize (1000, 600);
    page.applyPreset ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 1000, 600, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        page.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_BelugaCustomModePaint)->Arg (0)->Arg (8)->Unit (benchmark::kMicrosecond);

void BM_BelugaItemDragMove (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::BelugaCustomModeV010000 page (nullptr, nullptr);
    page.setSize (1000, 600);
    page.applyPreset (1);

    const juce::String descriptions[] = { "drum_grid", "fader_h", "midi_note", "pad_move:9" };
    const auto& description = descriptions[(size_t) state.range (0)];
    // Back and forth across the whole picture, so the preview changes now and then, as in a real drag.
    std::vector<juce::Point<int>> path;
    for (int x = page.deviceArea.getX(); x < page.deviceArea.getRight(); x += 7)
        path.push_back ({ x, page.deviceArea.getCentreY() + (x % 40) });

    juce::Label source;
    size_t i = 0;
    for (auto _ : state)
    {
        const juce::DragAndDropTarget::SourceDetails details (juce::var (description), &source, path[i]);
        page.itemDragMove (details);
        i = (i + 1) % path.size();
        benchmark::DoNotOptimize (page.dropPad);
    }
}
BENCHMARK (BM_BelugaItemDragMove)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
} // namespace

SOLVANE_BENCH_MAIN()
