/*
 * Builds the Marten's MIDI messages on one shared header object. Knob parameters go through
 * knobMessage, which folds knob and layer into a row byte, while the single settings are stamped
 * out by a macro from a list that the header also includes for their declarations.
 */
#include "MartenMessages.h"
#include "common/SevenInEight.h"

namespace Solvane::MARTEN
{
const SequencerMessages& messages()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference.
    static const SequencerMessages marten ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F });
    return marten;
}

#include "sequencer/SequencerBuilders.inc"

juce::MidiMessage Status_Status_BPM (unsigned char, bool)
{
    // Gives the call a valid address to read from; with a size of 0 no byte of it is sent.
    const juce::uint8 nothing = 0;
    return juce::MidiMessage::createSysExMessage (&nothing, 0);
}

namespace
{
    // The request flag changes nothing: a knob parameter is always built in its set form.
    juce::MidiMessage knobMessage (unsigned char command, unsigned char value, unsigned char knob, unsigned char layer)
    {
        // The layer is a plain row offset: knob 3 with layer 8 gives row 11. The cast keeps the
        // sum in one byte, so it would wrap above 255.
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

juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* noteBytes,
                                 int count, bool request)
{
    return messages().SeqGetSetById (sequence, step, ratchet, noteBytes, count, request);
}

// A name in the list must also be an enumerator of MartenProtocolV010400, since its value becomes
// the command byte.
#define SOLVANE_MARTEN_SETTING(name) \
    juce::MidiMessage name (unsigned char value, bool request) \
    { \
        return createMessage ((unsigned char) MartenProtocolV010400::name, value, request); \
    }
#include "MartenSettingBuilders.inc"
#undef SOLVANE_MARTEN_SETTING
} // namespace Solvane::MARTEN
