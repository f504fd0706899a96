/*
 * Runs juce::Reverb in place on the first one or two channels of a buffer. The sample rate goes in
 * through prepareToPlay, and processBlock picks the mono or stereo routine by the buffer's channel
 * count.
 */
#include "ReverbPlugin.h"

namespace Solvane::Host
{
ReverbPlugin::ReverbPlugin()
    : BasicProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

void ReverbPlugin::prepareToPlay (double sampleRate, int)
{
    reverb.setSampleRate (sampleRate);
}

void ReverbPlugin::reset()
{
    reverb.reset();
}

void ReverbPlugin::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();

    if (buffer.getNumChannels() == 1)
    {
        reverb.processMono (buffer.getWritePointer (0), numSamples);
        return;
    }

    if (buffer.getNumChannels() >= 2)
    {
        reverb.processStereo (buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples);

        // The reverb handles two channels, so the rest are silenced: of six channels, 2 to 5 are
        // cleared.
        for (int channel = 2; channel < buffer.getNumChannels(); ++channel)
            buffer.clear (channel, 0, numSamples);
    }
}
} // namespace Solvane::Host
