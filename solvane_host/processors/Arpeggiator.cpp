/*
 * Turns the notes held on the MIDI input into a run of single notes, timed by counting samples
 * across blocks. Each block updates the held set, then replaces the incoming events with the
 * note-off and note-on of a step that falls due in it. prepareToPlay must come first, as the step
 * length depends on its rate.
 */
#include "Arpeggiator.h"

#include "FloatState.h"

#include <cmath>

namespace Solvane::Host
{
Arpeggiator::Arpeggiator()
    : BasicProcessor (BusesProperties())
{
    addParameter (speed = new juce::AudioParameterFloat ({ "speed", 0 }, "Arpeggiator Speed", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
}

void Arpeggiator::prepareToPlay (double sampleRate, int)
{
    notes.clear();
    currentNote = 0;
    lastNoteValue = -1;
    time = 0;
    rate = (float) sampleRate;
}

// At 44100 Hz, speed 1 gives 0.1 * 11025 = 1102.5, rounded up to 1103 samples; the added 0.1 keeps
// the top speed from reaching zero.
int Arpeggiator::getStepLength() const
{
    // Single precision in this order: the lengths the arpeggiator has always stepped by.
    return (int) std::ceil (((1.0f - speed->get()) + 0.1f) * (rate * 0.25f));
}

void Arpeggiator::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    const auto stepLength = getStepLength();

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();

        if (message.isNoteOn())
            notes.add (message.getNoteNumber());
        else if (message.isNoteOff())
            notes.removeValue (message.getNoteNumber());
    }

    midi.clear();

    // The rate is 0 until prepareToPlay, and a zero step would divide by zero in the modulo below.
    if (stepLength <= 0)
        return;

    if (time + numSamples >= stepLength)
    {
        // With a step of 1103, time 1024 and 512 samples, the offset is 79 and time becomes 433.
        // The clamp covers a step due exactly at the block's end, and a speed raised so far that
        // the step is already past.
        const auto offset = juce::jmax (0, juce::jmin (stepLength - time, numSamples - 1));

        // Note 0 is a note like any other: only -1 means nothing sounds.
        if (lastNoteValue >= 0)
        {
            midi.addEvent (juce::MidiMessage::noteOff (1, lastNoteValue), offset);
            lastNoteValue = -1;
        }

        if (notes.size() > 0)
        {
            // The index moves before it is read, so 60, 64, 67 held from index 0 play as 64, 67,
            // 60; the modulo also fits it to a set that has shrunk.
            currentNote = (currentNote + 1) % notes.size();
            lastNoteValue = notes[currentNote];
            midi.addEvent (juce::MidiMessage::noteOn (1, lastNoteValue, (juce::uint8) 127), offset);
        }
    }

    time = (time + numSamples) % stepLength;
}

juce::AudioProcessorEditor* Arpeggiator::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void Arpeggiator::getStateInformation (juce::MemoryBlock& destData)
{
    FloatState::write (destData, { speed });
}

void Arpeggiator::setStateInformation (const void* data, int sizeInBytes)
{
    FloatState::read (data, sizeInBytes, { speed });
}
} // namespace Solvane::Host
