/*
 * Scales every sample of a block by one parameter, which is also the whole saved state, kept
 * through FloatState.
 */
#include "GainProcessor.h"

#include "FloatState.h"

namespace Solvane::Host
{
GainProcessor::GainProcessor()
    : BasicProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    addParameter (gain = new juce::AudioParameterFloat ({ "gain", 0 }, "Gain", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
}

// The gain is read once per block, so a change made during a block is heard from the next one.
void GainProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    buffer.applyGain (gain->get());
}

void GainProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    buffer.applyGain ((double) gain->get());
}

// Input and output must match because the gain is applied in place: mono to mono or stereo to
// stereo passes, mono to stereo or a disabled main input does not.
bool GainProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& mainInput = layouts.getMainInputChannelSet();
    return mainInput == layouts.getMainOutputChannelSet() && ! mainInput.isDisabled();
}

juce::AudioProcessorEditor* GainProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void GainProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    FloatState::write (destData, { gain });
}

// A state that FloatState rejects leaves the gain as it was, so the result needs no check.
void GainProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    FloatState::read (data, sizeInBytes, { gain });
}
} // namespace Solvane::Host
