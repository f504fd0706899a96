/*
 * Builds the first protocol's messages by handing each call to one shared SequencerMessages object
 * that holds the Lark's header. The one-value messages go through CreateMessage, the sequencer
 * messages to the builder of the same name, and the firmware messages to createSysExMessage.
 * Nothing here keeps state between calls or checks a range.
 */
#include "LarkDeviceMidiHandlerV010000.h"
#include "common/SevenInEight.h"

namespace Solvane
{
namespace
{
    using Seq = SequencerMessages;
} // namespace

const SequencerMessages& LarkDeviceMidiHandlerV010000::messages()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid. The bytes repeat the class's header array, which the worker jobs use; the two must
    // change together.
    static const SequencerMessages lark ({ 0x00, 0x6A, 0x3C, 0x7F, 0x42 }, true);
    return lark;
}

// The request form leaves the value out, so callers that ask for it can pass 0.
juce::MidiMessage LarkDeviceMidiHandlerV010000::CreateMessage (unsigned char command, unsigned char value, bool request)
{
    return messages().createMessage (command, value, request);
}

// Has no request parameter because it is built in the request form alone.
juce::MidiMessage LarkDeviceMidiHandlerV010000::ProductRequest() { return CreateMessage (Seq::productInformation, 0, true); }
juce::MidiMessage LarkDeviceMidiHandlerV010000::Store (bool request) { return CreateMessage (Seq::store, 0, request); }
juce::MidiMessage LarkDeviceMidiHandlerV010000::BootLoaderStatus (bool request) { return CreateMessage (Seq::bootloaderStatus, 0, request); }

// The order of arguments differs between these builders: here it is note, step, sequence, while
// SeqDeleteNote takes step, sequence, note. All are unsigned char, so the compiler accepts a
// swapped pair.
juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request)
{
    return messages().SeqAddNote (note, step, sequence, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity,
                                                                unsigned char sequence, bool request)
{
    return messages().SeqAddVelocity (note, step, velocity, sequence, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request)
{
    return messages().SeqDeleteNote (step, sequence, note, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqLength (unsigned char length, unsigned char sequence, bool request)
{
    return messages().SeqLength (length, sequence, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqSwing (unsigned char swing, unsigned char sequence, bool request)
{
    return messages().SeqSwing (swing, sequence, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqGateLen (unsigned char gate, unsigned char sequence, bool request)
{
    return messages().SeqGateLen (gate, sequence, request);
}

// Here the sequence comes first, unlike in the note builders above.
juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note,
                                                             unsigned char attribute, bool request)
{
    return messages().SeqNoteProp (sequence, step, note, attribute, request);
}

// Carries in one message the length, gate and swing that SeqLength, SeqGateLen and SeqSwing send
// singly.
juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate,
                                                         unsigned char swing, bool request)
{
    return messages().SeqInfo (sequence, length, gate, swing, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                                               const unsigned char* data, int size, bool request)
{
    return messages().SeqGetSetById (sequence, step, ratchet, data, size, request);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::EraseSequence (unsigned char sequence, bool request)
{
    return messages().EraseSequence (sequence, request);
}

// The three firmware builders differ only in their command. None packs here: data and length are
// passed on as given.
juce::MidiMessage LarkDeviceMidiHandlerV010000::FirmwareUpdateStart (const unsigned char* data, int length)
{
    return messages().createSysExMessage (Seq::firmwareStart, data, length);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::FirmwareUpdateContinue (const unsigned char* data, int length)
{
    return messages().createSysExMessage (Seq::firmwareContinue, data, length);
}

juce::MidiMessage LarkDeviceMidiHandlerV010000::FirmwareUpdateEnd (const unsigned char* data, int length)
{
    return messages().createSysExMessage (Seq::firmwareEnd, data, length);
}

// The target's capacity is worked out from length, not told by the caller, so a buffer that is too
// small goes unnoticed. Seven source bytes need eight.
int LarkDeviceMidiHandlerV010000::data_to_sysex (const unsigned char* source, unsigned char* target, unsigned short length)
{
    return SevenInEight::pack (source, length, target, SevenInEight::packedSize (length));
}

// Eight packed bytes give back seven. The result is shorter than the input, which is at most 255
// bytes, so the cast to unsigned char loses nothing.
unsigned char LarkDeviceMidiHandlerV010000::sysex_to_data (const unsigned char* source, unsigned char* target, unsigned char length)
{
    return (unsigned char) SevenInEight::unpack (source, length, target, SevenInEight::unpackedSize (length));
}
} // namespace Solvane
