#pragma once

#include "SineWaveSound.h"
#include "SineWaveVoice.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/** A polyphonic sine-wave synthesiser with eight voices and no editor. */
class SineWaveSynth : public juce::AudioProcessor
{
public:
    using SineWaveVoice = Host::SineWaveVoice;
    using SineWaveSound = Host::SineWaveSound;

    static constexpr int numVoices = 8;

    SineWaveSynth();

    const juce::String getName() const override { return "Sine Wave Synth"; }
    void prepareToPlay (double sampleRate, int) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::Synthesiser& getSynth() { return synth; }

private:
    juce::Synthesiser synth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SineWaveSynth)
};
} // namespace Solvane::Host
