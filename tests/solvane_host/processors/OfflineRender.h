// Renders a processor without an audio device: prepared at a rate, fed blocks and MIDI by hand.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace offline
{
inline void prepare (juce::AudioProcessor& processor, double sampleRate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** A MIDI event at a sample position of the whole render. */
struct Event
{
    int position;
    juce::MidiMessage message;
};

/** Every event a run of blocks put out, at its position in the whole run. */
struct Rendered
{
    juce::AudioBuffer<float> audio;
    std::vector<Event> midi;
};

/** Renders numSamples in blocks of blockSize; input gives each block's channels before it is
    processed (all zero otherwise), the events are handed in with the block they fall into. */
template <typename InputFunction>
Rendered render (juce::AudioProcessor& processor, int numChannels, int numSamples, int blockSize,
                 const std::vector<Event>& events, InputFunction&& input)
{
    Rendered result;
    result.audio.setSize (numChannels, numSamples);
    result.audio.clear();

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> block (numChannels, length);
        block.clear();
        input (block, start);

        juce::MidiBuffer midi;
        for (const auto& event : events)
            if (event.position >= start && event.position < start + length)
                midi.addEvent (event.message, event.position - start);

        processor.processBlock (block, midi);

        for (int channel = 0; channel < numChannels; ++channel)
            result.audio.copyFrom (channel, start, block, channel, 0, length);

        for (const auto metadata : midi)
            result.midi.push_back ({ start + metadata.samplePosition, metadata.getMessage() });
    }

    return result;
}

inline Rendered render (juce::AudioProcessor& processor, int numChannels, int numSamples, int blockSize,
                        const std::vector<Event>& events = {})
{
    return render (processor, numChannels, numSamples, blockSize, events, [] (juce::AudioBuffer<float>&, int) {});
}

/** Positions of the samples of a channel that are not zero. */
inline std::vector<int> soundingSamples (const juce::AudioBuffer<float>& audio, int channel)
{
    std::vector<int> positions;
    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (audio.getSample (channel, i) != 0.0f)
            positions.push_back (i);
    return positions;
}

inline juce::AudioProcessor::BusesLayout layoutOf (std::initializer_list<juce::AudioChannelSet> inputs,
                                                   std::initializer_list<juce::AudioChannelSet> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.addArray (inputs);
    layout.outputBuses.addArray (outputs);
    return layout;
}
/** The processor's editor, handed back to the processor before it goes, as a plug-in window does. */
template <typename EditorType>
class EditorOf
{
public:
    explicit EditorOf (juce::AudioProcessor& p)
        : processor (p), editor (dynamic_cast<EditorType*> (p.createEditorIfNeeded()))
    {
    }

    ~EditorOf()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
    }

    EditorType* get() const { return editor.get(); }
    EditorType* operator->() const { return editor.get(); }
    EditorType& operator*() const { return *editor; }
    bool operator== (std::nullptr_t) const { return editor == nullptr; }
    bool operator!= (std::nullptr_t) const { return editor != nullptr; }

private:
    juce::AudioProcessor& processor;
    std::unique_ptr<EditorType> editor;
};
} // namespace offline
