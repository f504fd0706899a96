/*
 * Builds the Wren's knob, channel preset, erase and restore messages. They reach the same
 * five-byte header by two routes: the compact models' helpers, or the one SequencerMessages object
 * that messages() makes on first use and then shares.
 */
#include "WrenDeviceMidiHandlerV010000.h"

#include <iterator>

namespace Knobwerk
{
using Handler = WrenDeviceMidiHandlerV010000;
using Seq = Solvane::SequencerMessages;

const Solvane::SequencerMessages& Handler::messages()
{
    static const Solvane::SequencerMessages wren ({ std::begin (base_msg), std::end (base_msg) }, true);
    return wren;
}

juce::MidiMessage Handler::knobMessage (unsigned char command, unsigned char slot, unsigned char value, bool request)
{
    return createMessageOnCommand (base_msg, command, slot, value, request);
}

juce::MidiMessage Handler::Program_KnobCC (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    // Mode offset and knob add up to one slot: Shifted (4) and knob 2 give slot 6.
    return knobMessage (Seq::knobCC, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Program_KnobChannel (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (Seq::knobChannel, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Program_KnobRangeLow (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (Seq::knobRangeLow, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Program_KnobRangeHigh (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (Seq::knobRangeHigh, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Channel_Preset (unsigned char program, unsigned char scope, unsigned char sequence,
                                           unsigned char channel, bool)
{
    // The program is the first argument but the last payload byte, so the two orders must not be
    // matched by position.
    return messages().createMessage (channelPresetCommand, { scope, sequence, channel, program });
}

juce::MidiMessage Handler::EraseSequence (unsigned char sequence, bool request)
{
    // A request names no sequence: the argument is dropped here, and it counts only in the write
    // form below.
    if (request)
        return CreateMessage (Seq::eraseSequence, 0, true);

    return messages().EraseSequence (sequence, false);
}

juce::MidiMessage Handler::RestoreSettings (bool request)
{
    return CreateMessage (Seq::restoreSettings, 1, request);
}

juce::MidiMessage Handler::RestoreFactory (bool request)
{
    return CreateMessage (Seq::restoreFactory, 1, request);
}
} // namespace Knobwerk
