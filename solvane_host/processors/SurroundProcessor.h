#pragma once

#include "ChannelClickListener.h"

#include "BasicProcessor.h"

#include <array>
#include <atomic>

namespace Solvane::Host
{
/** A channel-layout tester: passes its input through, shows which input channels carry signal
    and plays a one-second 440 Hz tone on the channel whose button is clicked. */
class SurroundProcessor : public BasicProcessor,
                          public ChannelClickListener,
                          private juce::AsyncUpdater
{
public:
    // The per-channel fields live in fixed storage, so the editor's reads never meet a resize;
    // the largest layouts the framework names (seventh-order ambisonics) have 64 channels.
    static constexpr int maxChannels = 64;

    SurroundProcessor();
    ~SurroundProcessor() override;

    const juce::String getName() const override { return "Surround PlugIn"; }
    void prepareToPlay (double sampleRate, int) override;
    void releaseResources() override { reset(); }
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    void channelButtonClicked (int channelIndex) override;
    bool isChannelActive (int channelIndex) override;

    int getNumActivityChannels() const { return numActivityChannels.load(); }
    float getSmoothedLevel (int channelIndex) const;

private:
    void handleAsyncUpdate() override;

    std::array<std::atomic<int>, maxChannels> activityCountdowns {};
    std::array<float, maxChannels> smoothedLevels {};
    std::atomic<int> numActivityChannels { 0 };
    std::atomic<int> toneChannel { 0 };
    std::atomic<int> toneSamplesPlayed { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SurroundProcessor)
};
} // namespace Solvane::Host
