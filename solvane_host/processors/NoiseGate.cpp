/*
 * Silences the main signal unless the side-chain opens the gate. For each sample the mean of the
 * side-chain channels is smoothed by a one-pole filter; when the result reaches the threshold, a
 * countdown of one second starts, and the main channels are zeroed once it has run out. The
 * smoothed level and the countdown carry over between blocks, and prepareToPlay() resets both.
 */
#include "NoiseGate.h"

#include "FloatState.h"

namespace Solvane::Host
{
NoiseGate::NoiseGate()
    : BasicProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                          .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true))
{
    // addParameter() takes ownership, so the two pointers stay valid as long as the processor
    // does.
    addParameter (threshold = new juce::AudioParameterFloat ({ "threshold", 0 }, "Threshold", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
    addParameter (alpha = new juce::AudioParameterFloat ({ "alpha", 0 }, "Alpha", juce::NormalisableRange<float> (0.0f, 1.0f), 0.8f));
}

void NoiseGate::prepareToPlay (double, int)
{
    lowPassCoeff = 0.0f;
    sampleCountDown = 0;
}

void NoiseGate::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The bus buffers refer to the block's own samples, so zeroing mainBuffer changes the output
    // in place.
    auto mainBuffer = getBusBuffer (buffer, true, 0);
    auto sideChain = getBusBuffer (buffer, true, 1);
    // Both parameters are read once, so a whole block uses the same values.
    const auto alphaCopy = alpha->get();
    const auto thresholdCopy = threshold->get();
    const auto sideChannels = sideChain.getNumChannels();

    for (int j = 0; j < buffer.getNumSamples(); ++j)
    {
        // Without side-chain channels the mean is 0: dividing by no channels would leave the
        // smoothed level without a number until the next prepareToPlay.
        auto mean = 0.0f;

        if (sideChannels > 0)
        {
            for (int channel = 0; channel < sideChannels; ++channel)
                mean += sideChain.getSample (channel, j);

            mean /= (float) sideChannels;
        }

        // With alpha 0.8 and a steady mean of 1, the level climbs 0.2, 0.36, 0.488, 0.59 and
        // passes a threshold of 0.5 at the fourth sample.
        lowPassCoeff = (alphaCopy * lowPassCoeff) + ((1.0f - alphaCopy) * mean);

        // The countdown restarts at each sample that reaches the threshold, before the muting
        // test, so the sample that opens the gate is heard.
        if (lowPassCoeff >= thresholdCopy)
            sampleCountDown = (int) getSampleRate();

        for (int channel = 0; channel < mainBuffer.getNumChannels(); ++channel)
            if (sampleCountDown <= 0)
                mainBuffer.setSample (channel, j, 0.0f);

        if (sampleCountDown > 0)
            --sampleCountDown;
    }
}

bool NoiseGate::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only the main buses are compared; the side-chain may have any layout or be off, which
    // processBlock() allows for.
    const auto& mainInput = layouts.getMainInputChannelSet();
    return mainInput == layouts.getMainOutputChannelSet() && ! mainInput.isDisabled();
}

juce::AudioProcessorEditor* NoiseGate::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void NoiseGate::getStateInformation (juce::MemoryBlock& destData)
{
    // The order, threshold then alpha, must match the one in setStateInformation().
    FloatState::write (destData, { threshold, alpha });
}

void NoiseGate::setStateInformation (const void* data, int sizeInBytes)
{
    FloatState::read (data, sizeInBytes, { threshold, alpha });
}
} // namespace Solvane::Host
