#pragma once

#include "PianoKeyLayout.h"
#include <juce_audio_utils/juce_audio_utils.h>

namespace ferrocast::widgets
{
/** A vertical JUCE keyboard whose keys follow the piano grid's key geometry. */
class PianoGridKeyboard : public juce::MidiKeyboardComponent
{
public:
    explicit PianoGridKeyboard (juce::MidiKeyboardState& state);

    juce::Range<float> getKeyPosition (int midiNoteNumber, float keyWidth) const override;

    juce::Rectangle<float> getKeyRectangle (int note) const { return getRectangleForKey (note); }
    float getNoteHeight (int pitchClassA, int pitchClassB) const;
    float getNoteWidth (int pitchClass) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoGridKeyboard)
};
} // namespace ferrocast::widgets
