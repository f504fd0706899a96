// The side-chain gate: channels 0-1 are the main path, 2-3 the side-chain, as the host lays them out.
#include "OfflineRender.h"
#include "processors/NoiseGate.h"

#include <gtest/gtest.h>

using namespace Solvane::Host;

namespace
{
/** Renders a constant 1.0 on the main path against a side-chain the function gives per sample. */
template <typename SideChain>
juce::AudioBuffer<float> gate (NoiseGate& gate, int numSamples, SideChain&& sideChain, int blockSize = 512)
{
    // The side-chain function gets start + i, the position in the whole render, so the same
    // function gives the same signal whatever the block size. The main path is filled afresh for
    // each block because processing overwrites it in place. The result keeps four channels, of
    // which openRuns reads the first two.
    return offline::render (gate, 4, numSamples, blockSize, {},
                            [&] (juce::AudioBuffer<float>& block, int start)
                            {
                                for (int i = 0; i < block.getNumSamples(); ++i)
                                {
                                    const auto side = (float) sideChain (start + i);
                                    block.setSample (0, i, 1.0f), block.setSample (1, i, 1.0f);
                                    block.setSample (2, i, side), block.setSample (3, i, side);
                                }
                            })
        .audio;
}

void setParameters (NoiseGate& gate, float threshold, float alpha)
{
    // Index 0 is the threshold and index 1 is alpha, so this depends on the order in which the
    // gate adds its parameters. The host call takes normalised values; both ranges run from 0 to
    // 1, so they equal the plain ones.
    gate.getParameters()[0]->setValueNotifyingHost (threshold);
    gate.getParameters()[1]->setValueNotifyingHost (alpha);
}

/** The runs of samples the gate let through, as [first, end) pairs. */
std::vector<std::pair<int, int>> openRuns (const juce::AudioBuffer<float>& audio)
{
    // Channel 0 decides whether a sample counts as let through. Samples 10, 11 and 13 sounding
    // would give { 10, 12 } and { 13, 14 }.
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        if (audio.getSample (0, i) == 0.0f)
            continue;
        EXPECT_EQ (audio.getSample (1, i), audio.getSample (0, i));
        // The end is exclusive, so a sample extends the last run exactly when that run's end
        // equals its index. Any gap starts a new pair.
        if (runs.empty() || runs.back().second != i)
            runs.push_back ({ i, i + 1 });
        else
            ++runs.back().second;
    }
    return runs;
}

using Runs = std::vector<std::pair<int, int>>;
} // namespace

TEST (NoiseGateTest, TheGateOpensWhereTheSideChainReachesTheThresholdAndHoldsOneSecond)
{
    struct Row
    {
        const char* what;
        float threshold, alpha;
        std::function<double (int)> sideChain;
        Runs expected;
    };

    // Expected ends are the last sample that reached the threshold plus 48000: 100 gives 48100,
    // and 20000 gives 68000, still inside the 70000 rendered. In the last row the level stays up,
    // so the run ends with the render. The alpha 1 row uses a threshold just above 0 because a
    // level equal to the threshold already opens the gate, and the level there remains 0.
    const std::vector<Row> rows {
        { "one sample at the threshold holds 48000 samples", 0.5f, 0.0f, [] (int i) { return i == 100 ? 0.5 : 0.0; },
          { { 100, 48100 } } },
        { "reaching it again while open restarts the hold", 0.5f, 0.0f, [] (int i) { return i == 100 || i == 20000 ? 1.0 : 0.0; },
          { { 100, 68000 } } },
        { "below the threshold never opens", 0.5f, 0.0f, [] (int) { return 0.49; }, {} },
        { "negative half-waves never open", 0.5f, 0.0f, [] (int i) { return i % 2 == 0 ? -1.0 : 0.0; }, {} },
        { "alpha 1 never moves the level", 0.0001f, 1.0f, [] (int) { return 1.0; }, {} },
        // Smoothing at 0.8: 0.2, 0.36, 0.488, 0.5904 - the fourth sample of a step reaches 0.5.
        { "smoothing delays the opening", 0.5f, 0.8f, [] (int i) { return i >= 1000 ? 1.0 : 0.0; }, { { 1003, 70000 } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // A fresh gate for each row, since the hold and the smoothed level outlive a render and
        // would leak into the next row.
        NoiseGate noiseGate;
        offline::prepare (noiseGate, 48000.0, 512);
        setParameters (noiseGate, row.threshold, row.alpha);
        // 70000 is no multiple of 512, so the last block has 368 samples. The expected runs cross
        // many block edges, which requires the hold to be carried from block to block.
        EXPECT_EQ (openRuns (gate (noiseGate, 70000, row.sideChain)), row.expected);
    }
}

TEST (NoiseGateTest, WithoutASideChainTheLevelStaysANumberAndTheGateOpensOnceItIsBack)
{
    NoiseGate noiseGate;
    // The side-chain is the second input bus. With it disabled the processor has two channels,
    // which is why the first render below passes 2 and not 4.
    auto disabled = offline::layoutOf ({ juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled() },
                                       { juce::AudioChannelSet::stereo() });
    ASSERT_TRUE (noiseGate.setBusesLayout (disabled));
    offline::prepare (noiseGate, 48000.0, 512);
    setParameters (noiseGate, 0.5f, 0.0f);

    const auto rendered = offline::render (noiseGate, 2, 1024, 512, {},
                                           [] (juce::AudioBuffer<float>& block, int) { block.setSample (0, 0, 1.0f); });
    // NaN compares unequal to everything, so this equality also fails if averaging over no
    // side-chain channels divided zero by zero.
    EXPECT_EQ (noiseGate.getSmoothedLevel(), 0.0f);
    EXPECT_EQ (rendered.audio.getMagnitude (0, 1024), 0.0f);

    // The side-chain comes back without a new prepareToPlay: the level it had is still usable.
    ASSERT_TRUE (noiseGate.setBusesLayout (offline::layoutOf ({ juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
                                                             { juce::AudioChannelSet::stereo() })));
    // With alpha at 0 one sample at 1.0 is enough to open. A NaN kept from before would survive
    // the multiplication by 0 and hold the gate shut. The hold outlasts the render, hence the end
    // at 1024.
    EXPECT_EQ (openRuns (gate (noiseGate, 1024, [] (int i) { return i == 10 ? 1.0 : 0.0; })), (Runs { { 10, 1024 } }));
}

TEST (NoiseGateTest, TheMainPathMustMatchTheSideChainMayBeAnything)
{
    using Set = juce::AudioChannelSet;
    struct Row
    {
        // The side-chain is the third field here but the second input bus in the layout, so the
        // call below reorders them.
        Set mainIn, mainOut, sideChain;
        bool supported;
    };

    // One gate serves all rows, because checkBusesLayoutSupported only asks and leaves the current
    // layout as it is.
    NoiseGate noiseGate;
    for (const auto& row : { Row { Set::stereo(), Set::stereo(), Set::stereo(), true }, Row { Set::stereo(), Set::stereo(), Set::mono(), true },
                             Row { Set::stereo(), Set::stereo(), Set::disabled(), true }, Row { Set::mono(), Set::stereo(), Set::stereo(), false },
                             Row { Set::disabled(), Set::disabled(), Set::stereo(), false } })
    {
        EXPECT_EQ (noiseGate.checkBusesLayoutSupported (offline::layoutOf ({ row.mainIn, row.sideChain }, { row.mainOut })), row.supported)
            << row.mainIn.getDescription() << " / " << row.mainOut.getDescription() << " / " << row.sideChain.getDescription();
    }
}
