/*
 * Declares the voice and the oscillator state it keeps between render calls, which startNote sets
 * anew for each note.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Solvane::Host
{
/** A sine voice whose release falls by 0.99 per sample until it ends at 0.005 or below. */
class SineWaveVoice : public juce::SynthesiserVoice
{
public:
    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    // Pitch wheel and controllers are ignored, so a note keeps the pitch and gain it started with.
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

private:
    void addToEveryChannel (juce::AudioBuffer<float>& buffer, int sample, float value) const;

    double phase = 0.0;
    double phaseStep = 0.0;
    double amplitude = 0.0;
    // Zero while the note is held; above zero it is the gain of the running release.
    double releaseFactor = 0.0;
};
} // namespace Solvane::Host
