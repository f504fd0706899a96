#pragma once

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A MIDI effect that steps through the held notes in ascending order, one per step, on channel 1. */
class Arpeggiator : public BasicProcessor
{
public:
    Arpeggiator();

    const juce::String getName() const override { return "Arpeggiator"; }
    void prepareToPlay (double sampleRate, int) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The samples between two steps at the current speed and the prepared rate. */
    int getStepLength() const;

private:
    juce::AudioParameterFloat* speed;
    juce::SortedSet<int> notes;
    int currentNote = 0;
    int lastNoteValue = -1;
    int time = 0;
    float rate = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Arpeggiator)
};
} // namespace Solvane::Host
