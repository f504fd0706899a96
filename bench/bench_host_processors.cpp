// Render time of the plug-in host's built-in processors per 512-sample block at 48 kHz, against
// the 10.67 ms a block lasts in real time: a graph MIDI Input -> Sine -> Reverb -> Gain -> Audio
// Output with eight notes held, and the sixteen-bus sampler with a note on every MIDI channel.
#include "BenchSupport.h"
#include "processors/GainProcessor.h"
#include "processors/MultiOutSynth.h"
#include "processors/ReverbPlugin.h"
#include "processors/SineWaveSynth.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void reportBudget (benchmark::State& state)
{
    state.counters["budget_ms"] = 1000.0 * blockSize / sampleRate;
}

void BM_HostChainSineReverbGain (benchmark::State& state)
{
    const bench::QuietRun run;
    using Graph = juce::AudioProcessorGraph;
    Graph graph;
    graph.setPlayConfigDetails (0, 2, sampleRate, blockSize);

    const auto midiIn = graph.addNode (std::make_unique<Graph::AudioGraphIOProcessor> (Graph::AudioGraphIOProcessor::midiInputNode));
    const auto sine = graph.addNode (std::make_unique<Solvane::Host::SineWaveSynth>());
    const auto reverb = graph.addNode (std::make_unique<Solvane::Host::ReverbPlugin>());
    const auto gain = graph.addNode (std::make_unique<Solvane::Host::GainProcessor>());
    const auto audioOut = graph.addNode (std::make_unique<Graph::AudioGraphIOProcessor> (Graph::AudioGraphIOProcessor::audioOutputNode));

    graph.addConnection ({ { midiIn->nodeID, Graph::midiChannelIndex }, { sine->nodeID, Graph::midiChannelIndex } });
    for (int channel = 0; channel < 2; ++channel)
    {
        graph.addConnection ({ { sine->nodeID, channel }, { reverb->nodeID, channel } });
        graph.addConnection ({ { reverb->nodeID, channel }, { gain->nodeID, channel } });
        graph.addConnection ({ { gain->nodeID, channel }, { audioOut->nodeID, channel } });
    }
    graph.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer notes;
    for (int note = 60; note < 68; ++note)
        notes.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    graph.processBlock (buffer, notes);

    for (auto _ : state)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        graph.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportBudget (state);
    graph.releaseResources();
}
BENCHMARK (BM_HostChainSineReverbGain)->Unit (benchmark::kMillisecond);

void BM_HostMultiOutSixteenBuses (benchmark::State& state)
{
    const bench::QuietRun run;
    Solvane::Host::MultiOutSynth synth;
    juce::AudioProcessor::BusesLayout layout;
    for (int bus = 0; bus < 16; ++bus)
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
    if (! synth.setBusesLayout (layout))
    {
        state.SkipWithError ("sixteen stereo buses refused");
        return;
    }

    synth.setRateAndBufferSizeDetails (sampleRate, blockSize);
    synth.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (32, blockSize);
    int block = 0;

    for (auto _ : state)
    {
        // A new note on every channel each second, so the voices never run out of sample.
        juce::MidiBuffer midi;
        if (block++ % 90 == 0)
            for (int channel = 1; channel <= 16; ++channel)
                midi.addEvent (juce::MidiMessage::noteOn (channel, 52 + channel, 0.8f), 0);

        buffer.clear();
        synth.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (31));
    }

    reportBudget (state);
}
BENCHMARK (BM_HostMultiOutSixteenBuses)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
