#include "MartenMessages.h"
#include "common/SevenInEight.h"

namespace Solvane::MARTEN
{
const SequencerMessages& messages()
{
    static const SequencerMessages marten ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F });
    return marten;
}

#include "sequencer/SequencerBuilders.inc"

juce::MidiMessage Status_Status_BPM (unsigned char, bool)
{
    const juce::uint8 nothing = 0;
    return juce::MidiMessage::createSysExMessage (&nothing, 0);
}

namespace
{
    // The request flag changes nothing: a knob parameter is always built in its set form.
    juce::MidiMessage knobMessage (unsigned char command, unsigned char value, unsigned char knob, unsigned char layer)
    {
        return messages().createMessage (command, { (int) (unsigned char) (knob + layer), value });
    }
} // namespace

juce::MidiMessage Program_KnobCC (unsigned char value, unsigned char knob, unsigned char layer, bool)
{
    return knobMessage (SequencerMessages::knobCC, value, knob, layer);
}

juce::MidiMessage Program_KnobChannel (unsigned char value, unsigned char knob, unsigned char layer, bool)
{
    return knobMessage (SequencerMessages::knobChannel, value, knob, layer);
}

juce::MidiMessage Program_KnobRangeLow (unsigned char value, unsigned char knob, unsigned char layer, bool)
{
    return knobMessage (SequencerMessages::knobRangeLow, value, knob, layer);
}

juce::MidiMessage Program_KnobRangeHigh (unsigned char value, unsigned char knob, unsigned char layer, bool)
{
    return knobMessage (SequencerMessages::knobRangeHigh, value, knob, layer);
}

juce::MidiMessage SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request)
{
    return messages().SeqAddNote (note, step, sequence, request);
}

juce::MidiMessage SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity, unsigned char sequence, bool request)
{
    return messages().SeqAddVelocity (note, step, velocity, sequence, request);
}

juce::MidiMessage SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request)
{
    return messages().SeqDeleteNote (step, sequence, note, request);
}

juce::MidiMessage SeqLength (unsigned char value, unsigned char sequence, bool request)
{
    return messages().SeqLength (value, sequence, request);
}

juce::MidiMessage SeqSwing (unsigned char value, unsigned char sequence, bool request)
{
    return messages().SeqSwing (value, sequence, request);
}

juce::MidiMessage SeqGateLen (unsigned char value, unsigned char sequence, bool request)
{
    return messages().SeqGateLen (value, sequence, request);
}

juce::MidiMessage SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note, unsigned char attribute, bool request)
{
    return messages().SeqNoteProp (sequence, step, note, attribute, request);
}

juce::MidiMessage SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request)
{
    return messages().SeqStepRatchet (sequence, step, ratchet, request);
}

juce::MidiMessage SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing, bool request)
{
    return messages().SeqInfo (sequence, length, gate, swing, request);
}

juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* noteBytes,
                                 int count, bool request)
{
    return messages().SeqGetSetById (sequence, step, ratchet, noteBytes, count, request);
}

juce::MidiMessage EraseSequence (unsigned char sequence, bool request)
{
    return messages().EraseSequence (sequence, request);
}

#define SOLVANE_MARTEN_SETTING(name) \
    juce::MidiMessage name (unsigned char value, bool request) \
    { \
        return createMessage ((unsigned char) MartenProtocolV010400::name, value, request); \
    }
#include "MartenSettingBuilders.inc"
#undef SOLVANE_MARTEN_SETTING
} // namespace Solvane::MARTEN
