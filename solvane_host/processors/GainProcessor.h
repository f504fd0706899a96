/*
 * Declares a processor that multiplies its audio in place by a single parameter and takes no part
 * in MIDI. It keeps nothing from one block to the next, which is why preparing and releasing have
 * nothing to do.
 */
#pragma once

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A gain stage on a stereo path, in single and double precision. */
class GainProcessor : public BasicProcessor
{
public:
    GainProcessor();

    const juce::String getName() const override { return "Gain PlugIn"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) override;

    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

private:
    // Owned by the AudioProcessor base once addParameter has taken it, so it is valid as long as
    // the processor and must not be deleted here.
    juce::AudioParameterFloat* gain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainProcessor)
};
} // namespace Solvane::Host
