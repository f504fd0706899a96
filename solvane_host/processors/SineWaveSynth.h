/*
 * Declares an instrument with an output bus and no input, built on one juce::Synthesiser that
 * deals the notes out to the sine voices. prepareToPlay has to set the rate first, because the
 * voices work out their pitch from it when a note starts.
 */
#pragma once

#include "SineWaveSound.h"
#include "SineWaveVoice.h"

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A polyphonic sine-wave synthesiser with eight voices and no editor. */
class SineWaveSynth : public BasicProcessor
{
public:
    using SineWaveVoice = Host::SineWaveVoice;
    using SineWaveSound = Host::SineWaveSound;

    // The limit on notes sounding at once, tails included, since a voice stays taken until its
    // release ends.
    static constexpr int numVoices = 8;

    SineWaveSynth();

    const juce::String getName() const override { return "Sine Wave Synth"; }
    void prepareToPlay (double sampleRate, int) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool acceptsMidi() const override { return true; }
    // processBlock leaves the MIDI buffer as it came, so the incoming events stay there for
    // whatever follows.
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    const juce::String getProgramName (int) override { return {}; }

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::Synthesiser& getSynth() { return synth; }

private:
    juce::Synthesiser synth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SineWaveSynth)
};
} // namespace Solvane::Host
