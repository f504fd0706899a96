/*
 * Generates one sine note per voice and adds it to the output. startNote sets phase, step and
 * gain, renderNextBlock advances them sample by sample, and stopNote either starts a fade or ends
 * the note at once. A phaseStep of zero marks the voice as idle.
 */
#include "SineWaveVoice.h"

#include "SineWaveSound.h"

#include <cmath>

namespace Solvane::Host
{
bool SineWaveVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<SineWaveSound*> (sound) != nullptr;
}

void SineWaveVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    phase = 0.0;
    // Full velocity gives 0.15, which leaves headroom for several voices added together.
    amplitude = velocity * 0.15;
    releaseFactor = 0.0;
    const auto frequency = juce::MidiMessage::getMidiNoteInHertz (midiNoteNumber, 440.0);
    // Radians per sample: note 69 is 440 Hz, so at 44100 Hz the step is about 0.0627.
    phaseStep = frequency / getSampleRate() * juce::MathConstants<double>::twoPi;
}

void SineWaveVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        // A second stop lets the running release go on instead of starting it again.
        if (releaseFactor == 0.0)
            releaseFactor = 1.0;
        return;
    }

    // A hard stop frees the voice for the synthesiser at once, without a fade.
    clearCurrentNote();
    phaseStep = 0.0;
}

void SineWaveVoice::addToEveryChannel (juce::AudioBuffer<float>& buffer, int sample, float value) const
{
    for (int channel = buffer.getNumChannels(); --channel >= 0;)
        buffer.addSample (channel, sample, value);
}

void SineWaveVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (phaseStep == 0.0)
        return;

    if (releaseFactor > 0.0)
    {
        for (int sample = startSample; sample < startSample + numSamples; ++sample)
        {
            addToEveryChannel (outputBuffer, sample, (float) (std::sin (phase) * amplitude * releaseFactor));
            phase += phaseStep;
            // Starting from 1.0, the factor reaches 0.005 after 528 samples, about 12 ms at 44100
            // Hz. It is a member, so a fade can span several blocks.
            releaseFactor *= 0.99;

            if (releaseFactor <= 0.005)
            {
                clearCurrentNote();
                phaseStep = 0.0;
                return;
            }
        }
        return;
    }

    for (int sample = startSample; sample < startSample + numSamples; ++sample)
    {
        addToEveryChannel (outputBuffer, sample, (float) (std::sin (phase) * amplitude));
        phase += phaseStep;
    }
}
} // namespace Solvane::Host
