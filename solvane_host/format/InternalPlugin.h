#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/**
    A built-in processor as a plug-in instance: the graph document writes, and opens windows
    for, plug-in instances only. Owns the processor and forwards to it; its own buses mirror the
    processor's when made.
*/
class InternalPlugin : public juce::AudioPluginInstance
{
public:
    explicit InternalPlugin (std::unique_ptr<juce::AudioProcessor> processor);
    ~InternalPlugin() override;

    /** The description every built-in processor gets (format "Internal"). */
    static juce::PluginDescription getPluginDescription (const juce::AudioProcessor& processor);

    juce::AudioProcessor& getInner() const { return *inner; }

    void fillInPluginDescription (juce::PluginDescription& description) const override;

    const juce::String getName() const override;
    juce::StringArray getAlternateDisplayNames() const override;
    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    void memoryWarningReceived() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    bool supportsDoublePrecisionProcessing() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool isMidiEffect() const override;
    void reset() override;
    void setNonRealtime (bool isNonRealtime) noexcept override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    void refreshParameterList() override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destination) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;
    void numChannelsChanged() override;
    void numBusesChanged() override;
    void processorLayoutsChanged() override;
    void setPlayHead (juce::AudioPlayHead* playHead) override;
    void updateTrackProperties (const TrackProperties& properties) override;

    /** The processor's own bypass switch: the node box reads and toggles it. */
    juce::AudioProcessorParameter* getBypassParameter() const override { return inner->getBypassParameter(); }

    /** The processor whose parameters, programs and editor a window shows: the wrapped one for a
        built-in (the wrapper has no parameters, and an editor must belong to the processor that
        made it), the plug-in itself otherwise. */
    static juce::AudioProcessor& getShownProcessor (juce::AudioProcessor& processor);

protected:
    bool canAddBus (bool) const override { return true; }
    bool canRemoveBus (bool) const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

private:
    std::unique_ptr<juce::AudioProcessor> inner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InternalPlugin)
};
} // namespace Solvane::Host
