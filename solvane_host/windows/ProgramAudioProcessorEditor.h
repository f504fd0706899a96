#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/** A read-only list of a processor's programs, "Unnamed" for a blank name. */
class ProgramAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ProgramAudioProcessorEditor (juce::AudioProcessor& processor);

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::PropertyPanel& getPanel() const { return panel; }

    /** One row; it listens to the processor but shows nothing new while open. */
    class PropertyComp : public juce::PropertyComponent,
                         private juce::AudioProcessorListener
    {
    public:
        PropertyComp (const juce::String& name, juce::AudioProcessor& processor);
        ~PropertyComp() override;

        void refresh() override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    private:
        juce::AudioProcessor& owner;
    };

private:
    juce::PropertyPanel panel;
};
} // namespace Solvane::Host
