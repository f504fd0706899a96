/*
 * Declares the editor as a class nested in its processor. The host drives the public overrides,
 * while the private Timer and Value::Listener bases feed the transport line and the stored size.
 * The order of the members matters, because the parameter attachments lean on the knobs.
 */
#pragma once

#include "JuceDemoPluginAudioProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace Solvane::Host
{
/** Two knobs, the on-screen keyboard and a one-line transport display, on the track's colour. */
class JuceDemoPluginAudioProcessor::JuceDemoPluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                                                        private juce::Timer,
                                                                        private juce::Value::Listener
{
public:
    explicit JuceDemoPluginAudioProcessorEditor (JuceDemoPluginAudioProcessor& owner);
    ~JuceDemoPluginAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getControlParameterIndex (juce::Component& control) override;
    void hostMIDIControllerIsAvailable (bool controllerIsAvailable) override;

    /** Takes the track colour the processor holds and repaints. */
    void updateTrackProperties();

    /** Shows the processor's last transport record (what the 30 Hz timer does). */
    void refreshTransport();

    // Reads the label, so it gives the text of the last refresh and does not ask the processor
    // again.
    juce::String getTransportText() const { return transportLabel.getText(); }
    juce::Colour getBackgroundFill() const { return backgroundFill; }
    juce::Slider& getThroughputKnob() { return throughputKnob; }
    juce::Slider& getDelayKnob() { return delayKnob; }
    juce::MidiKeyboardComponent& getKeyboard() { return keyboardComponent; }

    // The three text functions are static and use their arguments alone, so they can be called
    // without an editor.
    static juce::String transportText (const juce::AudioPlayHead::CurrentPositionInfo& position);
    static juce::String timeToTimecodeString (double seconds);
    static juce::String quarterNotePositionToBarsBeatsString (double quarterNotes, int numerator, int denominator);

private:
    void timerCallback() override { refreshTransport(); }
    void valueChanged (juce::Value&) override;

    // Held by reference, so the editor must be destroyed before its processor.
    JuceDemoPluginAudioProcessor& processor;
    juce::MidiKeyboardComponent keyboardComponent;
    juce::Label transportLabel;
    juce::Label throughputLabel { {}, "Throughput level:" };
    juce::Label delayLabel { {}, "Delay:" };
    juce::Slider throughputKnob;
    juce::Slider delayKnob;
    // Declared after the knobs and so destroyed before them: an attachment stops listening to its
    // slider when it goes, and the slider must still exist then.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> gainAttachment, delayAttachment;
    // Set by updateTrackProperties(), which the constructor calls before the first paint.
    juce::Colour backgroundFill;
    // Refer to "width" and "height" in the state's "uiState" child, so the size outlives the
    // window.
    juce::Value storedWidth, storedHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceDemoPluginAudioProcessorEditor)
};
} // namespace Solvane::Host
