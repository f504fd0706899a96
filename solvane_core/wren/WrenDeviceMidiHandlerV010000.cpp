#include "WrenDeviceMidiHandlerV010000.h"

#include <cstring>
#include <vector>

namespace Knobwerk
{
using Handler = WrenDeviceMidiHandlerV010000;

juce::MidiMessage Handler::knobMessage (unsigned char command, unsigned char slot, unsigned char value, bool request)
{
    return createMessageOnCommand (base_msg, command, slot, value, request);
}

juce::MidiMessage Handler::Program_KnobCC (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (knobCCCommand, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Program_KnobChannel (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (knobChannelCommand, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Program_KnobRangeLow (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (knobRangeLowCommand, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Program_KnobRangeHigh (unsigned char value, unsigned char modeOffset, unsigned char knob, bool)
{
    return knobMessage (knobRangeHighCommand, (unsigned char) (modeOffset + knob), value, false);
}

juce::MidiMessage Handler::Channel_Preset (unsigned char program, unsigned char scope, unsigned char sequence,
                                           unsigned char channel, bool)
{
    const unsigned char payload[] = { scope, sequence, channel, program };
    return CreateMessage (channelPresetCommand, payload, 4);
}

juce::MidiMessage Handler::EraseSequence (unsigned char sequence, bool request)
{
    if (request)
        return CreateMessage (eraseSequenceCommand, (unsigned char) 0, true);

    const unsigned char payload[] = { sequence, 0 };
    return CreateMessage (eraseSequenceCommand, payload, 2);
}

juce::MidiMessage Handler::RestoreSettings (bool request)
{
    return CreateMessage (restoreSettingsCommand, 1, request);
}

juce::MidiMessage Handler::RestoreFactory (bool request)
{
    return CreateMessage (restoreFactoryCommand, 1, request);
}

//==============================================================================
int Handler::seqMsgBase (unsigned char* out, unsigned char command, int a, int b, int c, int d, bool request)
{
    std::memcpy (out, base_msg, headerSize);
    out[commandOffset] = command;
    int length = payloadOffset;

    if (request)
        return length;

    for (int value : { a, b, c, d })
    {
        if (value == -1)
            break;

        out[length++] = (unsigned char) (value & 0x7F);
    }

    return length;
}

juce::MidiMessage Handler::seqMessage (unsigned char command, int a, int b, int c, int d, bool request)
{
    unsigned char body[payloadOffset + 4];
    const int length = seqMsgBase (body, command, a, b, c, d, request);
    return juce::MidiMessage::createSysExMessage (body, length);
}

juce::MidiMessage Handler::SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request)
{
    return seqMessage (0x58, sequence, step, ratchet, -1, request);
}

juce::MidiMessage Handler::SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request)
{
    return seqMessage (0x68, sequence, step, note, -1, request);
}

juce::MidiMessage Handler::SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity,
                                           unsigned char sequence, bool request)
{
    return seqMessage (0x69, sequence, step, note, velocity, request);
}

juce::MidiMessage Handler::SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request)
{
    return seqMessage (0x6A, sequence, step, note, -1, request);
}

juce::MidiMessage Handler::SeqLength (unsigned char length, unsigned char sequence, bool request)
{
    return seqMessage (0x6B, sequence, length, -1, -1, request);
}

juce::MidiMessage Handler::SeqSwing (unsigned char swing, unsigned char sequence, bool request)
{
    return seqMessage (0x6C, sequence, swing, -1, -1, request);
}

juce::MidiMessage Handler::SeqGateLen (unsigned char gate, unsigned char sequence, bool request)
{
    return seqMessage (0x6D, sequence, gate, -1, -1, request);
}

juce::MidiMessage Handler::SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note,
                                        unsigned char attribute, bool request)
{
    return seqMessage (0x6E, sequence, step, note, attribute, request);
}

juce::MidiMessage Handler::SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing,
                                    bool request)
{
    // Unlike the other sequencer requests, this one names its sequence.
    if (request)
        return seqMessage (seqInfoCommand, sequence, -1, -1, -1, false);

    return seqMessage (seqInfoCommand, sequence, length, gate, swing, false);
}

juce::MidiMessage Handler::SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                          const unsigned char* data, unsigned long count, bool request)
{
    if (request)
        return seqMessage (seqStepCommand, sequence, step, -1, -1, false);

    std::vector<unsigned char> payload { sequence, step, ratchet };

    if (data != nullptr)
        payload.insert (payload.end(), data, data + count);

    return CreateMessage (seqStepCommand, payload.data(), (int) payload.size());
}

juce::MidiMessage Handler::CreateMessage (unsigned char command, const unsigned char* data, int count)
{
    std::vector<unsigned char> body ((size_t) (payloadOffset + juce::jmax (0, count)));
    std::memcpy (body.data(), base_msg, headerSize);
    body[commandOffset] = command;

    for (int i = 0; i < count && data != nullptr; ++i)
        body[(size_t) (payloadOffset + i)] = (unsigned char) (data[i] & 0x7F);

    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}
} // namespace Knobwerk
