#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/**
    A log of a processor's parameter changes and gestures. Lines come from whatever thread
    changes a parameter; they are queued under a lock and shown on the message thread.
*/
class PluginDebugWindow : public juce::AudioProcessorEditor,
                          public juce::AudioProcessorParameter::Listener,
                          public juce::ListBoxModel,
                          public juce::AsyncUpdater
{
public:
    explicit PluginDebugWindow (juce::AudioProcessor& processor);
    ~PluginDebugWindow() override;

    void appendToLog (const juce::String& action, juce::AudioProcessorParameter& parameter, const juce::String& value);

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;

    void handleAsyncUpdate() override;
    void resized() override;

    const juce::StringArray& getLogEntries() const { return logEntries; }

private:
    juce::ListBox list { "Log", this };
    juce::StringArray logEntries;
    juce::StringArray pendingLogEntries;
    juce::CriticalSection pendingLogLock;
    juce::AudioProcessor& audioProc;
};
} // namespace Solvane::Host
