/*
 * Declares a synthesiser with an effect chain and the state it shares between threads. The audio
 * thread renders and records the transport, while other threads read that record and the track
 * properties as copies taken under their locks. The delay lines and write position carry echoes
 * from one block to the next, so they belong to the audio path alone once playback runs.
 */
#pragma once

#include "SineWaveSound.h"
#include "SineWaveVoice.h"

#include "BasicProcessor.h"

namespace Solvane::Host
{
/** An eight-voice sine synthesiser followed by a feedback delay and an output gain; its
    parameters and its editor's size are one value tree, which is also its saved state. */
class JuceDemoPluginAudioProcessor : public BasicProcessor
{
public:
    // Nested and only declared here, so users of the processor need not include the editor's
    // definition.
    class JuceDemoPluginAudioProcessorEditor;

    static constexpr int numVoices = 8;
    // Counted in samples, so the echo time follows the sample rate: 250 ms at 48000 Hz, about 272
    // ms at 44100 Hz.
    static constexpr int delayLineLength = 12000;

    JuceDemoPluginAudioProcessor();
    ~JuceDemoPluginAudioProcessor() override;

    const juce::String getName() const override { return "AudioPluginDemo"; }
    void prepareToPlay (double sampleRate, int) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool acceptsMidi() const override { return true; }
    // On-screen keyboard notes are merged into the block's MIDI buffer, which is also the output.
    bool producesMidi() const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // Replaces the single "None" program of BasicProcessor with no programs at all.
    int getNumPrograms() override { return 0; }

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void updateTrackProperties (const TrackProperties& properties) override;

    /** The transport record the position of the last block left, the initial one before. */
    static juce::AudioPlayHead::CurrentPositionInfo initialPosition();
    // May wait briefly for the lock, so it is meant for readers outside the audio callback.
    juce::AudioPlayHead::CurrentPositionInfo getLastPosition() const;

    TrackProperties getTrackProperties() const;

    juce::MidiKeyboardState& getKeyboardState() { return onScreenKeyboardState; }
    juce::AudioProcessorValueTreeState& getParameterState() { return parameterState; }
    const juce::Synthesiser& getSynth() const { return synthEngine; }

    // The editor's stored size stays within what its resize limits allow.
    static constexpr int minimumWidth = 400, minimumHeight = 200, maximumWidth = 1024, maximumHeight = 700;

private:
    // Both templates are defined in the .cpp file, so they can be instantiated only from there.
    template <typename FloatType>
    void process (juce::AudioBuffer<FloatType>& buffer, juce::MidiBuffer& midi, juce::AudioBuffer<FloatType>& delayLine);

    template <typename FloatType>
    void applyDelay (juce::AudioBuffer<FloatType>& buffer, juce::AudioBuffer<FloatType>& delayLine, FloatType feedback);

    void initialiseSynth();
    void updateCurrentTimeInfoFromHost();

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    static void addUiState (juce::ValueTree& state, const juce::ValueTree& stored);

    juce::MidiKeyboardState onScreenKeyboardState;
    // Guards hostPosition: the audio thread only tries it, while readers wait for it.
    juce::SpinLock hostPositionLock;
    juce::AudioPlayHead::CurrentPositionInfo hostPosition;
    juce::AudioProcessorValueTreeState parameterState;
    juce::AudioBuffer<float> delayLineFloat;
    juce::AudioBuffer<double> delayLineDouble;
    // Shared by both delay lines and all channels; applyDelay wraps it to the length of the line
    // it is given.
    int delayWritePosition = 0;
    juce::Synthesiser synthEngine;
    // Guards trackInfo, which holds a string and so cannot be copied in one step.
    juce::CriticalSection trackInfoLock;
    TrackProperties trackInfo;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JuceDemoPluginAudioProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceDemoPluginAudioProcessor)
};
} // namespace Solvane::Host
