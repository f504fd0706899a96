/*
 * Plays MIDI and on-screen keyboard notes through a synthesiser, mixes them with the input, and
 * runs the sum through a feedback delay and a gain. Both sample precisions share one templated
 * path, each with its own delay line, which prepareToPlay must size first. At the end of each
 * block the host's transport is recorded for readers on other threads under a spin lock. Saving
 * and loading go through the parameter value tree, and a loaded tree is rebuilt entry by entry
 * before it replaces the current one.
 */
#include "JuceDemoPluginAudioProcessor.h"

#include "JuceDemoPluginAudioProcessorEditor.h"
#include "XmlState.h"

#include <cmath>

namespace Solvane::Host
{
JuceDemoPluginAudioProcessor::JuceDemoPluginAudioProcessor()
    : BasicProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      hostPosition (initialPosition()),
      parameterState (*this, nullptr, "state", createParameterLayout())
{
    // No stored tree exists yet, so the editor size starts at its minimum, 400 by 200.
    addUiState (parameterState.state, {});
    initialiseSynth();
}

JuceDemoPluginAudioProcessor::~JuceDemoPluginAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout JuceDemoPluginAudioProcessor::createParameterLayout()
{
    return { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "gain", 0 }, "Gain",
                                                          juce::NormalisableRange<float> (0.0f, 1.0f), 0.9f),
             std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "delay", 0 }, "Delay Feedback",
                                                          juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f) };
}

// Appends a fresh uiState child to the state, taking the size from the stored tree. An invalid
// stored tree has no properties, so both fall back to the minimum; a stored width of 5000 becomes
// 1024 and one of 100 becomes 400.
void JuceDemoPluginAudioProcessor::addUiState (juce::ValueTree& state, const juce::ValueTree& stored)
{
    // A stored size is whatever the file says: only sizes the editor can take come back.
    const auto size = [&stored] (const juce::Identifier& name, int fallback, int minimum, int maximum)
    {
        const auto& value = stored.getProperty (name);
        return juce::jlimit (minimum, maximum, value.isVoid() ? fallback : (int) value);
    };

    juce::ValueTree uiState ("uiState");
    uiState.setProperty ("width", size ("width", minimumWidth, minimumWidth, maximumWidth), nullptr);
    uiState.setProperty ("height", size ("height", minimumHeight, minimumHeight, maximumHeight), nullptr);
    state.appendChild (uiState, nullptr);
}

// The synthesiser takes ownership of the voices and the sound. Each voice plays one note at a
// time, so numVoices is the polyphony.
void JuceDemoPluginAudioProcessor::initialiseSynth()
{
    for (int i = 0; i < numVoices; ++i)
        synthEngine.addVoice (new SineWaveVoice());

    synthEngine.addSound (new SineWaveSound());
}

// These values also stand in for whatever the host leaves out of its own position.
juce::AudioPlayHead::CurrentPositionInfo JuceDemoPluginAudioProcessor::initialPosition()
{
    juce::AudioPlayHead::CurrentPositionInfo position;
    position.bpm = 120.0;
    position.timeSigNumerator = 4;
    position.timeSigDenominator = 4;
    position.frameRate = juce::AudioPlayHead::fps23976;
    return position;
}

// Allows at most two output channels, with an input that is either absent or laid out the same. No
// input with stereo output passes; mono input with stereo output does not.
bool JuceDemoPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& mainInput = layouts.getMainInputChannelSet();
    const auto& mainOutput = layouts.getMainOutputChannelSet();

    if (mainOutput.size() > 2)
        return false;

    return mainInput.isDisabled() || mainInput == mainOutput;
}

// Only the delay line of the precision in use gets its full length; the other shrinks to a single
// sample to save memory. The final reset clears both, because a resized line may hold arbitrary
// data and an unchanged one still holds old echoes.
void JuceDemoPluginAudioProcessor::prepareToPlay (double sampleRate, int)
{
    synthEngine.setCurrentPlaybackSampleRate (sampleRate);
    onScreenKeyboardState.reset();

    const auto resize = [] (auto& line, int channels, int samples)
    {
        if (line.getNumChannels() != channels || line.getNumSamples() != samples)
            line.setSize (channels, samples);
    };

    if (isUsingDoublePrecision())
    {
        resize (delayLineDouble, 2, delayLineLength);
        resize (delayLineFloat, 1, 1);
    }
    else
    {
        resize (delayLineFloat, 2, delayLineLength);
        resize (delayLineDouble, 1, 1);
    }

    reset();
}

void JuceDemoPluginAudioProcessor::releaseResources()
{
    onScreenKeyboardState.reset();
}

// Silences pending echoes. The write position can stay where it is, since a line of zeros sounds
// the same from any starting point.
void JuceDemoPluginAudioProcessor::reset()
{
    delayLineFloat.clear();
    delayLineDouble.clear();
}

void JuceDemoPluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi, delayLineFloat);
}

void JuceDemoPluginAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi, delayLineDouble);
}

// Runs one block in a fixed order: clear, notes, delay, gain, transport. getValue returns the
// normalised value, which equals the real one here because both parameters range from 0 to 1.
template <typename FloatType>
void JuceDemoPluginAudioProcessor::process (juce::AudioBuffer<FloatType>& buffer, juce::MidiBuffer& midi,
                                            juce::AudioBuffer<FloatType>& delayLine)
{
    const auto numSamples = buffer.getNumSamples();
    const auto gain = parameterState.getParameter ("gain")->getValue();
    const auto delay = parameterState.getParameter ("delay")->getValue();

    // Output channels without a matching input may arrive holding leftover data, which would
    // otherwise be heard under the synth and fed into the delay.
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Merges on-screen key presses into the MIDI buffer, so it has to run before the synth reads
    // that buffer. The merged notes also stay in the processor's MIDI output.
    onScreenKeyboardState.processNextMidiBuffer (midi, 0, numSamples, true);
    synthEngine.renderNextBlock (buffer, midi, 0, numSamples);

    // The delay follows the synth so that notes echo as well as the input, and precedes the gain
    // so that turning the gain down also quietens echoes already in the line.
    applyDelay (buffer, delayLine, (FloatType) delay);

    for (int channel = 0; channel < getTotalNumOutputChannels(); ++channel)
        buffer.applyGain (channel, 0, numSamples, (FloatType) gain);

    updateCurrentTimeInfoFromHost();
}

// Adds the line to the signal, then stores the sum scaled by the feedback. At feedback 0.5 an
// impulse of 1 leaves 0.5 in the line, so it returns as 0.5, then 0.25, then 0.125, one line
// length apart. Feedback 0 stores silence; feedback 1 repeats without fading.
template <typename FloatType>
void JuceDemoPluginAudioProcessor::applyDelay (juce::AudioBuffer<FloatType>& buffer, juce::AudioBuffer<FloatType>& delayLine,
                                               FloatType feedback)
{
    const auto lineChannels = delayLine.getNumChannels();
    const auto lineLength = delayLine.getNumSamples();

    // Before prepareToPlay there is no line to feed.
    if (lineChannels == 0 || lineLength == 0)
        return;

    auto position = delayWritePosition % lineLength;
    const auto channels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int channel = 0; channel < channels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        // Capping the index keeps a second channel from reaching past a line that has only one.
        auto* line = delayLine.getWritePointer (juce::jmin (channel, lineChannels - 1));
        // Every channel starts from the same position, so the channels stay aligned; only after
        // the last one is the advanced position kept. From 11900, a block of 512 samples ends at
        // 412 in a line of 12000.
        position = delayWritePosition % lineLength;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // The input is saved first because the next line overwrites it; storing the mixed
            // sample instead would count the echo twice.
            const auto input = samples[i];
            samples[i] += line[position];
            line[position] = (line[position] + input) * feedback;

            if (++position >= lineLength)
                position = 0;
        }
    }

    delayWritePosition = position;
}

// Starts from the defaults for each block, so a field the host does not report returns to its
// default rather than keeping an old value: without a tempo, bpm is 120. Called from process
// because a play head's position is only meaningful during the audio callback.
void JuceDemoPluginAudioProcessor::updateCurrentTimeInfoFromHost()
{
    auto newPosition = initialPosition();

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            if (const auto signature = position->getTimeSignature())
            {
                newPosition.timeSigNumerator = signature->numerator;
                newPosition.timeSigDenominator = signature->denominator;
            }

            if (const auto loop = position->getLoopPoints())
            {
                newPosition.ppqLoopStart = loop->ppqStart;
                newPosition.ppqLoopEnd = loop->ppqEnd;
            }

            if (const auto frameRate = position->getFrameRate())
                newPosition.frameRate = frameRate->getType();

            if (const auto seconds = position->getTimeInSeconds())
                newPosition.timeInSeconds = *seconds;

            if (const auto lastBarStart = position->getPpqPositionOfLastBarStart())
                newPosition.ppqPositionOfLastBarStart = *lastBarStart;

            if (const auto ppq = position->getPpqPosition())
                newPosition.ppqPosition = *ppq;

            if (const auto origin = position->getEditOriginTime())
                newPosition.editOriginTime = *origin;

            if (const auto bpm = position->getBpm())
                newPosition.bpm = *bpm;

            if (const auto samples = position->getTimeInSamples())
                newPosition.timeInSamples = *samples;

            newPosition.isPlaying = position->getIsPlaying();
            newPosition.isRecording = position->getIsRecording();
            newPosition.isLooping = position->getIsLooping();
        }
    }

    // The audio thread never waits for the editor: a busy lock drops this block's record.
    const juce::SpinLock::ScopedTryLockType lock (hostPositionLock);

    if (lock.isLocked())
        hostPosition = newPosition;
}

// Waits for the lock and returns a copy, so the caller can use the record while later blocks
// replace it. Holding the lock only for the copy keeps the number of dropped records low.
juce::AudioPlayHead::CurrentPositionInfo JuceDemoPluginAudioProcessor::getLastPosition() const
{
    const juce::SpinLock::ScopedLockType lock (hostPositionLock);
    return hostPosition;
}

juce::AudioProcessorEditor* JuceDemoPluginAudioProcessor::createEditor()
{
    return new JuceDemoPluginAudioProcessorEditor (*this);
}

// copyState brings the tree up to date with the current parameter values before copying it, so the
// saved XML has the latest ones.
void JuceDemoPluginAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = parameterState.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

// Builds a new tree holding only entries this processor knows, then swaps it in whole. Data
// rejected by the early returns leaves the current state untouched.
void JuceDemoPluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = XmlState::read (data, sizeInBytes);

    // Only a state of this processor replaces the tree, never a tree of any other kind.
    if (xml == nullptr || ! xml->hasTagName (parameterState.state.getType().toString()))
        return;

    // An element may name an attribute twice: the tree keeps both, but only the last is ever saved. Read back
    // what would be saved, so that what is kept is what loads back.
    const auto once = juce::ValueTree::fromXml (*xml).createXml();
    if (once == nullptr)
        return;
    const auto loaded = juce::ValueTree::fromXml (*once);
    juce::ValueTree state (loaded.getType());
    juce::StringArray kept;

    // Of two entries for the same parameter the first wins: gain at 0.2 followed by gain at 0.8
    // keeps 0.2. An entry without an id matches no parameter and is dropped. The editor size is
    // skipped here because addUiState adds it back within its limits.
    for (const auto& child : loaded)
    {
        if (child.hasType ("uiState"))
            continue;

        // Only one entry per parameter of this processor: another would not load back as it was saved.
        const auto id = child.getProperty ("id").toString();
        if (parameterState.getParameter (id) == nullptr || kept.contains (id))
            continue;
        kept.add (id);

        // A tree node can have only one parent, so a copy is appended, which also leaves the
        // loaded tree unchanged while it is being walked.
        auto copy = child.createCopy();
        const auto& value = copy.getProperty ("value");

        // A value that is no number would reach the audio as one.
        if (! value.isVoid() && ! std::isfinite ((double) value))
            copy.removeProperty ("value", nullptr);

        state.appendChild (copy, nullptr);
    }

    addUiState (state, loaded.getChildWithName ("uiState"));
    parameterState.replaceState (state);

    // Parameters the state lacked were appended for it: the editor size stays last, as saved.
    auto& current = parameterState.state;
    // A state with only gain becomes gain, uiState, delay after the replacement; moving index 1 to
    // index 2 gives gain, delay, uiState.
    current.moveChild (current.indexOf (current.getChildWithName ("uiState")), current.getNumChildren() - 1, nullptr);
}

// Stores the properties under the lock, then leaves the editor to the message thread, since the
// host may call this from another thread and components must not be touched there.
void JuceDemoPluginAudioProcessor::updateTrackProperties (const TrackProperties& properties)
{
    {
        const juce::ScopedLock lock (trackInfoLock);
        trackInfo = properties;
    }

    // The refresh may run after the processor is gone: it finds it through a weak reference.
    juce::MessageManager::callAsync ([processor = juce::WeakReference<JuceDemoPluginAudioProcessor> (this)]
    {
        if (processor == nullptr)
            return;

        // With no editor open the cast gives null and nothing is refreshed; the stored properties
        // remain available through getTrackProperties.
        if (auto* editor = dynamic_cast<JuceDemoPluginAudioProcessorEditor*> (processor->getActiveEditor()))
            editor->updateTrackProperties();
    });
}

// The copy is made before the lock is released, so a caller never sees a half-written name or
// colour.
juce::AudioProcessor::TrackProperties JuceDemoPluginAudioProcessor::getTrackProperties() const
{
    const juce::ScopedLock lock (trackInfoLock);
    return trackInfo;
}
} // namespace Solvane::Host
