#pragma once

#include "MidiListModel.h"
#include "MidiQueue.h"

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** A MIDI effect that passes MIDI through, outputs silence and logs every incoming message for
    its table; the audio thread hands the messages over through a lock-free queue. */
class MidiLoggerPluginDemoProcessor : public BasicProcessor,
                                      private juce::Timer
{
public:
    class Editor;

    // The stored editor size, whatever a file says, stays within this.
    static constexpr int minimumSize = 100, maximumSize = 4096;

    MidiLoggerPluginDemoProcessor();
    ~MidiLoggerPluginDemoProcessor() override;

    const juce::String getName() const override { return "MIDI Logger"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 0; }

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Moves what the audio thread logged into the list (what the 60 Hz timer does). */
    void drainQueue();

    MidiListModel& getMessages() { return midiListModel; }
    juce::ValueTree getPluginState() const { return pluginState; }

private:
    void timerCallback() override { drainQueue(); }

    template <typename FloatType>
    void process (juce::AudioBuffer<FloatType>& buffer, juce::MidiBuffer& midi);

    static juce::AudioProcessor::BusesProperties getBusesLayout();
    static juce::ValueTree makeUiState (const juce::ValueTree& stored);

    juce::ValueTree pluginState { "state" };
    MidiQueue midiQueue;
    MidiListModel midiListModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLoggerPluginDemoProcessor)
};
} // namespace Solvane::Host
