/*
 * Takes key positions from PianoKeyLayout instead of JUCE's own geometry, and scales that layout's
 * tables by the current key width.
 */
#include "PianoGridKeyboard.h"

namespace ferrocast::widgets
{
PianoGridKeyboard::PianoGridKeyboard (juce::MidiKeyboardState& state)
    : juce::MidiKeyboardComponent (state, juce::MidiKeyboardComponent::verticalKeyboardFacingRight)
{
}

juce::Range<float> PianoGridKeyboard::getKeyPosition (int midiNoteNumber, float keyWidth) const
{
    return PianoKeyLayout::getKeyPosition (midiNoteNumber, keyWidth);
}

float PianoGridKeyboard::getNoteHeight (int a, int b) const
{
    // The distance is signed: swapping a and b flips its sign.
    return (PianoKeyLayout::notePos[PianoKeyLayout::pitchClass (b)] - PianoKeyLayout::notePos[PianoKeyLayout::pitchClass (a)])
           * getKeyWidth();
}

float PianoGridKeyboard::getNoteWidth (int pitchClass) const
{
    // Rounded to whole pixels, unlike the distance above.
    return std::nearbyint (PianoKeyLayout::widths[PianoKeyLayout::pitchClass (pitchClass)] * getKeyWidth());
}
} // namespace ferrocast::widgets
