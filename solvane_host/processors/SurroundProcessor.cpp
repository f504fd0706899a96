/*
 * Passes audio through while it watches the input channels and mixes in a test tone on request.
 * processBlock turns each watched channel's smoothed level into a countdown, which isChannelActive
 * reads for the editor. A click sets the tone's channel and position, and processBlock plays on
 * from there. These values are atomics because the editor and the audio callback run on different
 * threads.
 */
#include "SurroundProcessor.h"

#include "SurroundEditor.h"

#include <cmath>

namespace Solvane::Host
{
SurroundProcessor::SurroundProcessor()
    : BasicProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

SurroundProcessor::~SurroundProcessor()
{
    // A pending update must not reach the object after its destruction.
    cancelPendingUpdate();
}

void SurroundProcessor::prepareToPlay (double sampleRate, int)
{
    toneChannel = 0;
    // A position at the full length means the tone is over, so nothing sounds until a click sets
    // it to zero.
    toneSamplesPlayed = (int) std::ceil (sampleRate);

    const auto channels = getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0;
    const auto kept = juce::jmin (channels, maxChannels);

    // Clears just the channels gained since the last call: going from 2 to 6 resets 2 to 5, and
    // the others keep their level.
    for (int channel = numActivityChannels.load(); channel < kept; ++channel)
        smoothedLevels[(size_t) channel] = 0.0f;

    numActivityChannels = kept;
    reset();
    // The editor may be touched on the message thread only, so its rebuild is deferred to there.
    triggerAsyncUpdate();
}

void SurroundProcessor::reset()
{
    for (auto& countdown : activityCountdowns)
        countdown = 0;
}

void SurroundProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();
    const auto sampleRate = getSampleRate();
    // Activity is held for half a second: 24000 samples at 48 kHz.
    const auto holdSamples = (int) (sampleRate * 0.5);

    // Channels beyond the prepared ones (a block without a matching prepareToPlay) are passed
    // through without being watched.
    const auto watched = juce::jmin (buffer.getNumChannels(), numActivityChannels.load());

    for (int channel = 0; channel < watched; ++channel)
    {
        auto& level = smoothedLevels[(size_t) channel];
        auto countdown = activityCountdowns[(size_t) channel].load();
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            // From rest, a lone sample of 1.0 gives 0.2, 0.16, 0.128 and 0.1024, then falls below
            // the 0.1 threshold.
            level = level * 0.8f + samples[i] * 0.2f;

            if (std::abs (level) >= 0.1f)
                countdown = holdSamples;
        }

        activityCountdowns[(size_t) channel] = juce::jmax (0, countdown - numSamples);
    }

    const auto toneLength = (int) std::ceil (sampleRate);
    const auto played = toneSamplesPlayed.load();
    const auto channel = toneChannel.load();
    // Cuts the tone off at its end: at 44100 Hz with blocks of 512, the 87th block adds the last
    // 68 samples.
    const auto count = juce::jmin (numSamples, toneLength - played);

    if (juce::isPositiveAndBelow (channel, buffer.getNumChannels()) && count > 0)
    {
        const auto step = (float) (440.0 / sampleRate) * juce::MathConstants<float>::twoPi;
        auto* samples = buffer.getWritePointer (channel);

        // The phase comes from the position within the whole tone, so the sine runs on smoothly
        // across blocks.
        for (int i = 0; i < count; ++i)
            samples[i] += std::sin ((float) (played + i) * step);

        // A click while this block ran restarts the tone: only a tone still ours advances.
        auto expected = played;
        toneSamplesPlayed.compare_exchange_strong (expected, played + count);
    }
}

bool SurroundProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& mainInput = layouts.getMainInputChannelSet();
    const auto& mainOutput = layouts.getMainOutputChannelSet();

    // Input and output must match because the audio is passed through in place; an empty main bus
    // is refused.
    return ! mainInput.isDiscreteLayout() && ! mainOutput.isDiscreteLayout() && mainInput == mainOutput
           && mainInput.size() > 0;
}

juce::AudioProcessorEditor* SurroundProcessor::createEditor()
{
    return new SurroundEditor (*this);
}

void SurroundProcessor::channelButtonClicked (int channelIndex)
{
    // The channel is stored before the position, and processBlock loads them the other way round,
    // so a restarted position comes with the new channel.
    toneChannel = channelIndex;
    toneSamplesPlayed = 0;
}

bool SurroundProcessor::isChannelActive (int channelIndex)
{
    return juce::isPositiveAndBelow (channelIndex, numActivityChannels.load())
           && activityCountdowns[(size_t) channelIndex].load() > 0;
}

float SurroundProcessor::getSmoothedLevel (int channelIndex) const
{
    return juce::isPositiveAndBelow (channelIndex, numActivityChannels.load()) ? smoothedLevels[(size_t) channelIndex] : 0.0f;
}

void SurroundProcessor::handleAsyncUpdate()
{
    if (auto* editor = dynamic_cast<SurroundEditor*> (getActiveEditor()))
        editor->updateGUI();
}
} // namespace Solvane::Host
