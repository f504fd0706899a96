/*
 * Builds an audio processor from a Shape: the constructor turns its channel sets into buses and
 * adds a gain parameter, plus a bypass parameter when asked, and the overrides answer from the
 * stored Shape. Processing clears the buffer and leaves MIDI as it came, so gain has no effect on
 * sound and serves as the value that state saving and restoring carry. The public counters let a
 * test see how often the processor was prepared and released.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/**
    Small processors the host tests build graphs from: their buses, MIDI and bypass are what a
    test needs, their sound is silence.
*/
class TestProcessor : public juce::AudioProcessor
{
public:
    struct Shape
    {
        juce::String name;
        std::vector<juce::AudioChannelSet> inputs, outputs;
        bool midiIn = false, midiOut = false;
        bool withBypass = false;
        bool withEditor = true;
        bool supportsMono = false;
        int programs = 0;
    };

    /* The base class is initialised before the shape member, so busesFor reads s while it is still
       whole and the move comes after. */
    explicit TestProcessor (Shape s) : juce::AudioProcessor (busesFor (s)), shape (std::move (s))
    {
        addParameter (gain = new juce::AudioParameterFloat ("gain", "Gain", 0.0f, 1.0f, 0.5f));

        /* Without this flag bypass stays null, which getBypassParameter passes on as having no
           bypass parameter. */
        if (shape.withBypass)
            addParameter (bypass = new juce::AudioParameterFloat ("bypass", "Bypass", 0.0f, 1.0f, 0.5f));
    }

    const juce::String getName() const override { return shape.name; }
    void prepareToPlay (double, int) override { ++prepares; }
    void releaseResources() override { ++releases; }
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return shape.midiIn; }
    bool producesMidi() const override { return shape.midiOut; }
    juce::AudioProcessorEditor* createEditor() override { return new juce::GenericAudioProcessorEditor (*this); }
    bool hasEditor() const override { return shape.withEditor; }
    int getNumPrograms() override { return juce::jmax (1, shape.programs); }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /* Index 1 has a name of blanks; index 0 gives "Program 1" and index 2 gives "Program 3". */
    const juce::String getProgramName (int index) override { return index == 1 ? "   " : "Program " + juce::String (index + 1); }
    void changeProgramName (int, const juce::String&) override {}
    juce::AudioProcessorParameter* getBypassParameter() const override { return bypass; }

    void getStateInformation (juce::MemoryBlock& data) override
    {
        /* The state is the four bytes of the gain; bypass is not part of it. */
        juce::MemoryOutputStream (data, false).writeFloat (gain->get());
    }

    void setStateInformation (const void* data, int size) override
    {
        /* Anything shorter than one float leaves the gain as it was. */
        if (size >= 4)
            *gain = juce::MemoryInputStream (data, (size_t) size, false).readFloat();
    }

    bool isBusesLayoutSupported (const BusesLayout& layout) const override
    {
        /* Disabled and stereo buses pass, mono needs supportsMono, and empty bus lists pass too. */
        for (auto* sets : { &layout.inputBuses, &layout.outputBuses })
            for (auto& set : *sets)
                if (! (set.isDisabled() || set == juce::AudioChannelSet::stereo()
                       || (shape.supportsMono && set == juce::AudioChannelSet::mono())))
                    return false;

        return true;
    }

    bool canAddBus (bool) const override { return true; }
    bool canRemoveBus (bool) const override { return true; }

    juce::AudioParameterFloat* gain = nullptr;
    juce::AudioParameterFloat* bypass = nullptr;
    int prepares = 0, releases = 0;

private:
    static BusesProperties busesFor (const Shape& s)
    {
        BusesProperties buses;

        for (size_t i = 0; i < s.inputs.size(); ++i)
            buses.addBus (true, "In " + juce::String ((int) i + 1), s.inputs[i], true);

        for (size_t i = 0; i < s.outputs.size(); ++i)
            buses.addBus (false, "Out " + juce::String ((int) i + 1), s.outputs[i], true);

        return buses;
    }

    Shape shape;
};
