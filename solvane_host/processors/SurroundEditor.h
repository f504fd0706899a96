#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/** One button per input channel, lit while the channel carries signal; a click plays the test tone there. */
class SurroundEditor : public juce::AudioProcessorEditor,
                       private juce::Timer
{
public:
    explicit SurroundEditor (juce::AudioProcessor& processor);
    ~SurroundEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Rebuilds the buttons when the input layout changed, then colours them. */
    void updateGUI();

    /** What the 500 ms timer does: follows suspension and each channel's activity. */
    void checkActivity();

    int getNumButtons() const { return channelButtonArray.size(); }
    juce::TextButton* getButton (int index) const { return channelButtonArray[index]; }
    const juce::Label& getTitleLabel() const { return layoutTitleLabel; }
    const juce::Label& getNoChannelsLabel() const { return noChannelsLabel; }

private:
    void timerCallback() override { checkActivity(); }
    void colourButton (int index, bool active);

    juce::AudioChannelSet shownLayout = juce::AudioChannelSet::disabled();
    juce::Label noChannelsLabel { "noChannelsLabel", "Input disabled" };
    juce::Label layoutTitleLabel { "LayoutTitleLabel" };
    juce::OwnedArray<juce::TextButton> channelButtonArray;
    juce::Array<bool> shownActivity;
    bool lastSuspendedState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SurroundEditor)
};
} // namespace Solvane::Host
