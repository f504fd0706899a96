// Loads arbitrary bytes as a built-in processor's saved state, as a graph file's node would: the
// first byte picks the processor, the rest is the state. Nothing may crash; the parameters stay
// numbers within their ranges, what is saved afterwards loads back the same, and a block rendered
// afterwards holds only numbers.
#include "FuzzSupport.h"
#include "processors/Arpeggiator.h"
#include "processors/GainProcessor.h"
#include "processors/JuceDemoPluginAudioProcessor.h"
#include "processors/MidiLoggerPluginDemoProcessor.h"
#include "processors/MultiOutSynth.h"
#include "processors/NoiseGate.h"
#include "processors/ReverbPlugin.h"
#include "processors/SineWaveSynth.h"
#include "processors/SurroundProcessor.h"

#include <cmath>
#include <cstring>

namespace
{
std::unique_ptr<juce::AudioProcessor> makeProcessor (int which)
{
    using namespace Solvane::Host;

    switch (which % 9)
    {
        case 0: return std::make_unique<SineWaveSynth>();
        case 1: return std::make_unique<ReverbPlugin>();
        case 2: return std::make_unique<Arpeggiator>();
        case 3: return std::make_unique<GainProcessor>();
        case 4: return std::make_unique<JuceDemoPluginAudioProcessor>();
        case 5: return std::make_unique<MidiLoggerPluginDemoProcessor>();
        case 6: return std::make_unique<MultiOutSynth>();
        case 7: return std::make_unique<NoiseGate>();
        default: return std::make_unique<SurroundProcessor>();
    }
}

juce::MemoryBlock saved (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    fuzz::InputScope scope;
    // Timers bring the framework's shutdown list into being: it must exist before the first input
    // registers the runtime's exit handler, whichever processor that input picks.
    static const bool timersStarted = [] { return std::make_unique<Solvane::Host::MidiLoggerPluginDemoProcessor>() != nullptr; }();
    juce::ignoreUnused (timersStarted);

    const auto processor = makeProcessor (data[0]);
    // An exact copy, so a read past the state's end is caught.
    const std::vector<uint8_t> state (data + 1, data + size);
    processor->setStateInformation (state.data(), (int) state.size());

    for (auto* parameter : processor->getParameters())
    {
        const auto value = parameter->getValue();
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            __builtin_trap();
    }

    const auto first = saved (*processor);
    const auto copy = makeProcessor (data[0]);
    copy->setStateInformation (first.getData(), (int) first.getSize());
    const auto second = saved (*copy);
    // Compared by hand: the framework's comparison hands empty blocks' null data to memcmp.
    if (second.getSize() != first.getSize()
        || (first.getSize() > 0 && std::memcmp (first.getData(), second.getData(), first.getSize()) != 0))
        __builtin_trap();

    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> block (juce::jmax (2, processor->getTotalNumOutputChannels(), processor->getTotalNumInputChannels()), 256);
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < 256; ++i)
            block.setSample (channel, i, (float) std::sin (i * 0.1));
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    processor->processBlock (block, midi);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < 256; ++i)
            if (! std::isfinite (block.getSample (channel, i)))
                __builtin_trap();

    return 0;
}
