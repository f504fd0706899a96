/*
 * Drives a juce::Synthesiser from incoming MIDI and writes the mix to the output buffer.
 */
#include "SineWaveSynth.h"

namespace Solvane::Host
{
SineWaveSynth::SineWaveSynth()
    : BasicProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SineWaveVoice());

    synth.addSound (new SineWaveSound());
}

void SineWaveSynth::prepareToPlay (double sampleRate, int)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
}

void SineWaveSynth::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The voices add to the buffer, so old content would stay in the mix without this.
    buffer.clear();
    synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
    // Eight voices at full velocity peak at 8 * 0.15 = 1.2, which this brings to 0.96.
    buffer.applyGain (0.8f);
}
} // namespace Solvane::Host
