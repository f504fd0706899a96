#pragma once

#include "WheelClaim.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace ferrocast::widgets
{
/**
    A JUCE keyboard that repaints when its state changes instead of polling it.
    JUCE's keyboard checks its state twenty times a second for as long as it exists,
    which keeps an idle application waking; this one is told of each note instead.
    Its octaves move by the wheel only once it has been clicked, as a slider's value does
    (`ClickToWheelSlider`); otherwise the wheel scrolls what holds it.
*/
class QuietMidiKeyboard : public juce::MidiKeyboardComponent,
                          private juce::AsyncUpdater
{
public:
    QuietMidiKeyboard (juce::MidiKeyboardState& state, Orientation orientation);
    ~QuietMidiKeyboard() override;

    /** Whether the keyboard's own polling still runs (it does not, once constructed). */
    bool isPolling() const;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void focusOfChildComponentChanged (FocusChangeType) override;

private:
    struct StateWatcher : public juce::MidiKeyboardState::Listener
    {
        explicit StateWatcher (QuietMidiKeyboard& k) : keyboard (k) {}
        void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override { keyboard.triggerAsyncUpdate(); }
        void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override { keyboard.triggerAsyncUpdate(); }
        QuietMidiKeyboard& keyboard;
    };

    void handleAsyncUpdate() override;

    juce::MidiKeyboardState& watchedState;
    StateWatcher watcher { *this };
    WheelClaim claim { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuietMidiKeyboard)
};
} // namespace ferrocast::widgets
