/*
 * Declares a thin processor around one juce::Reverb, which holds the audio state that lasts
 * between blocks. The host sets the rate with prepareToPlay before it sends blocks, and reset()
 * drops the tail.
 */
#pragma once

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A stereo reverb at the framework's default settings; no editor, no state. */
class ReverbPlugin : public BasicProcessor
{
public:
    ReverbPlugin();

    const juce::String getName() const override { return "Reverb"; }
    void prepareToPlay (double sampleRate, int) override;
    // Frees nothing, so a tail is still held after this call; reset() clears it.
    void releaseResources() override {}
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    // Accepts layouts of other widths too, because processBlock chooses its path from the buffer
    // it gets.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    const juce::String getProgramName (int) override { return {}; }

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::Reverb reverb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbPlugin)
};
} // namespace Solvane::Host
