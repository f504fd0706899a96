/*
 * Declares a sample player with output buses only. A stream is decoded through the format manager,
 * becomes one reference-counted sound, and is shared by the synthesisers that render it.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A sample player with sixteen stereo outputs: the notes of MIDI channel k sound on output bus k. */
class MultiOutSynth : public BasicProcessor
{
public:
    // Sets both the number of synthesisers and the number of output buses, which processBlock()
    // pairs by index.
    static constexpr int maxMidiChannel = 16;
    // Counted per synthesiser: 16 * 5 makes 80 voices in all.
    static constexpr int maxNumberOfVoices = 5;

    MultiOutSynth();

    const juce::String getName() const override { return "Multi Out Synth PlugIn"; }
    void prepareToPlay (double sampleRate, int) override;
    void releaseResources() override {}
    // Overriding one overload would hide the base class's version for double; the
    // using-declaration keeps it visible.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    bool canAddBus (bool isInput) const override { return ! isInput; }
    bool canRemoveBus (bool isInput) const override { return ! isInput; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // Nothing is stored, so a restored session starts with the constructor's sample, not one
    // loaded later.
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    /** Installs the stream's audio as every synthesiser's sound; the stream is the call's to delete. */
    void loadNewSample (std::unique_ptr<juce::InputStream> soundBuffer, const char* format);

    // Copies the events of one channel, 1 to 16, and keeps their sample positions.
    static juce::MidiBuffer filterMidiMessagesForChannel (const juce::MidiBuffer& input, int channel);

    // Counts from 0, so channel k is at k - 1. An index outside the array gives a null pointer,
    // which must not be dereferenced.
    const juce::Synthesiser& getSynth (int index) const { return *synths[index]; }

private:
    static BusesProperties sixteenStereoOutputs();

    juce::AudioFormatManager formatManager;
    juce::OwnedArray<juce::Synthesiser> synths;
    // Holds a reference of its own beside those of the synthesisers.
    juce::SynthesiserSound::Ptr sound;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiOutSynth)
};
} // namespace Solvane::Host
