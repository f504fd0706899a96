/*
 * Builds the Ermine's MIDI messages without sending them. The builders pass a command byte and its
 * data to one shared SequencerMessages object that holds the header; the tempo builder alone
 * bypasses it. The plain settings builders are generated from an included list of names.
 */
#include "ErmineMessages.h"
#include "common/SevenInEight.h"

namespace Solvane
{
const std::vector<int>& getErmineGuiV010800_codes()
{
    // The order is neither numeric nor that of the settings table, so it cannot be rebuilt from
    // either; keep it when adding a command.
    static const std::vector<int> codes { 0x51, 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19,
                                          0x29, 0x2A, 0x78, 0x25, 0x20, 0x23, 0x22, 0x24, 0x2B, 0x27, 0x21, 0x26, 0x47, 0x46,
                                          0x4C, 0x4A, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57,
                                          0x7A, 0x5D, 0x7B, 0x7C, 0x5F, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35 };
    return codes;
}

namespace Ermine
{
const SequencerMessages& messages()
{
    // Built on the first call and kept until the program ends. The worker model in
    // ErmineModelV010800.cpp repeats the first five bytes in its own list, so a change to them
    // belongs in both places.
    static const SequencerMessages ermine ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F });
    return ermine;
}

#include "sequencer/SequencerBuilders.inc"

juce::MidiMessage UsbDetection (unsigned char value)
{
    return messages().createMessage (ErmineProtocolV010800::UsbDetection, { value, 1 });
}

juce::MidiMessage Status_Status_BPM (unsigned char, bool)
{
    // JUCE adds F0 and F7 around the data, so size zero gives a two-byte message; the variable
    // merely supplies a valid address.
    const juce::uint8 nothing = 0;
    return juce::MidiMessage::createSysExMessage (&nothing, 0);
}

namespace
{
    juce::MidiMessage knobMessage (unsigned char command, unsigned char value, unsigned char bank, unsigned char knob,
                                   unsigned char offset)
    {
        // The value is the first of the arguments but goes last in the message. The sum is an int,
        // cast back to one byte: knob 2 with offset 4 goes out as 6.
        return messages().createMessage (command, { bank, (unsigned char) (knob + offset), value });
    }
} // namespace

juce::MidiMessage Program_KnobCC (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset)
{
    return knobMessage (SequencerMessages::knobCC, value, bank, knob, offset);
}

juce::MidiMessage Program_KnobChannel (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset)
{
    return knobMessage (SequencerMessages::knobChannel, value, bank, knob, offset);
}

juce::MidiMessage Program_KnobRangeLow (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset)
{
    return knobMessage (SequencerMessages::knobRangeLow, value, bank, knob, offset);
}

juce::MidiMessage Program_KnobRangeHigh (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset)
{
    return knobMessage (SequencerMessages::knobRangeHigh, value, bank, knob, offset);
}

// The program comes first here and last in the message; with four arguments of one type, a swapped
// pair still compiles.
juce::MidiMessage Channel_Preset (unsigned char program, unsigned char scope, unsigned char sequence, unsigned char channel)
{
    return messages().createMessage (ErmineProtocolV010800::Channel_Preset, { scope, sequence, channel, program });
}

// The length is limited before the cast to int, so a huge one cannot turn negative; 300 bytes are
// cut to 253 without an error.
juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* data,
                                 size_t length, bool request)
{
    // The record buffer holds 256 bytes: the three leading bytes and at most 253 data bytes.
    return messages().SeqGetSetById (sequence, step, ratchet, data, (int) juce::jmin ((size_t) 253, length), request);
}

// Each listed name becomes a function using the enumerator of the same name. The enumerator needs
// its namespace, since the bare name would find the function itself.
#define SOLVANE_ERMINE_SETTING(name) \
    juce::MidiMessage name (unsigned char value, bool request) \
    { \
        return createMessage ((unsigned char) ErmineProtocolV010800::name, value, request); \
    }
#include "ErmineSettingBuilders.inc"
#undef SOLVANE_ERMINE_SETTING
} // namespace Ermine
} // namespace Solvane
