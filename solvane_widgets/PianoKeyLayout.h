#pragma once

#include <juce_core/juce_core.h>
#include <cmath>

namespace ferrocast::widgets
{

/** Key geometry of one octave, indexed by pitch class (0 = C to 11 = B). */
struct PianoKeyLayout
{
    /** Left edge of each key in white-key widths from C. */
    static constexpr float notePos[12] = { 0.0f, 0.58f, 1.0f, 1.72f, 2.0f, 3.0f, 3.51f, 4.0f, 4.65f, 5.0f, 5.79f, 6.0f };

    /** Width of each key in white-key widths. */
    static constexpr float widths[12] = { 1.0f, 0.7f, 1.0f, 0.7f, 1.0f, 1.0f, 0.7f, 1.0f, 0.7f, 1.0f, 0.7f, 1.0f };

    /** Pixels each key gives up to its neighbours when rows follow the key layout. */
    static constexpr int noteAdjustOffset[12] = { 0, 1, 1, 1, 0, 1, 2, 0, 2, 0, 2, 1 };

    /** Pitch class of a MIDI note number, also for negative numbers. */
    static constexpr int pitchClass (int note) noexcept    { return ((note % 12) + 12) % 12; }

    static constexpr bool isBlackKey (int note) noexcept
    {
        return widths[pitchClass (note)] < 1.0f;
    }

    /** Where a key lies along a keyboard whose white keys are keyWidth long: the start and
        the length, each rounded half to even, the length at least 0. */
    static juce::Range<float> getKeyPosition (int note, float keyWidth) noexcept
    {
        const int octave = (note - pitchClass (note)) / 12;
        const float keyStart = std::nearbyint (keyWidth * (7.0f * (float) octave + notePos[pitchClass (note)]));
        const float keyLength = std::fmax (0.0f, std::nearbyint (keyWidth * widths[pitchClass (note)]));
        return { keyStart, keyStart + keyLength };
    }
};

} // namespace ferrocast::widgets
