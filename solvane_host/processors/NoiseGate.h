/*
 * Declares a gate processor whose audio work, layout check, editor and state handling are defined
 * out of line, while its fixed answers about name, MIDI and editor sit inline. The smoothed level
 * and the countdown are members, so they carry over from one block to the next.
 */
#pragma once

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A side-chain gate: the main signal passes for a second after the smoothed side-chain reached the threshold. */
class NoiseGate : public BasicProcessor
{
public:
    NoiseGate();

    const juce::String getName() const override { return "NoiseGate"; }
    void prepareToPlay (double, int) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    float getSmoothedLevel() const { return lowPassCoeff; }

private:
    juce::AudioParameterFloat* threshold;
    juce::AudioParameterFloat* alpha;
    // Holds the smoothed level itself rather than a filter coefficient: getSmoothedLevel() returns
    // this value.
    float lowPassCoeff = 0.0f;
    int sampleCountDown = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoiseGate)
};
} // namespace Solvane::Host
