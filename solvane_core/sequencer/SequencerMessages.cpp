/*
 * Turns sequencer edits and queries into SysEx messages, each made of the model's header, one
 * command byte and a payload. The named builders only choose the payload and its byte order; they
 * hand it to the createMessage overloads, which all end in the one taking a pointer and a length,
 * where the bytes are joined and cut to seven bits. Nothing changes after construction, so the
 * builders can be called in any order.
 */
#include "SequencerMessages.h"
#include "common/SevenInEight.h"

namespace Solvane
{
// The header is sent as given, without the seven-bit cut. It must hold only bytes below 80 hex and
// leave out F0 and F7, which JUCE adds.
SequencerMessages::SequencerMessages (std::vector<unsigned char> headerBytes, bool erasePadded)
    : header (std::move (headerBytes)), eraseIsPadded (erasePadded)
{
}

juce::MidiMessage SequencerMessages::createMessage (unsigned char command, unsigned char value, bool request) const
{
    if (request)
        return createMessage (command, nullptr, 0);

    return createMessage (command, &value, 1);
}

// Null data or a length of 0 gives the bare command, which is how most request forms are made.
juce::MidiMessage SequencerMessages::createMessage (unsigned char command, const unsigned char* data, int length) const
{
    std::vector<unsigned char> body (header);
    body.push_back ((unsigned char) (command & 0x7F));

    for (int i = 0; data != nullptr && i < length; ++i)
        body.push_back ((unsigned char) (data[i] & 0x7F)); // a data byte never carries bit 7

    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

juce::MidiMessage SequencerMessages::createMessage (unsigned char command, std::initializer_list<int> values) const
{
    // Values are cut to their low seven bits, not clamped: 127 stays 127, but 128 goes out as 0
    // and 200 as 72. Callers must keep them in range.
    std::vector<unsigned char> data;
    for (auto v : values)
        data.push_back ((unsigned char) v);

    return createMessage (command, data.data(), (int) data.size());
}

juce::MidiMessage SequencerMessages::createSysExMessage (unsigned char command, const unsigned char* data, int length) const
{
    // A length of 65536 becomes 0 and sends the bare command; 65537 becomes 1 and packs only the
    // first byte.
    const auto count = (unsigned short) (length & 0xFFFF);

    if (count == 0 || data == nullptr)
        return createMessage (command, nullptr, 0);

    std::vector<unsigned char> packed ((size_t) SevenInEight::packedSize (count), 0);
    const int packedLength = SevenInEight::pack (data, count, packed.data(), (int) packed.size());
    return createMessage (command, packed.data(), packedLength);
}

//==============================================================================
juce::MidiMessage SequencerMessages::SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request) const
{
    // The payload runs from sequence to note, the reverse of the parameters: note 60, step 3,
    // sequence 1 gives 68 01 03 3C after the header.
    return request ? createMessage (seqAddNote, nullptr, 0) : createMessage (seqAddNote, { sequence, step, note });
}

juce::MidiMessage SequencerMessages::SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity,
                                                     unsigned char sequence, bool request) const
{
    return request ? createMessage (seqAddVelocity, nullptr, 0)
                   : createMessage (seqAddVelocity, { sequence, step, note, velocity });
}

juce::MidiMessage SequencerMessages::SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request) const
{
    // The parameters start with the step here, unlike SeqAddNote, though the payload order is the
    // same. All are unsigned char, so the compiler won't notice a swap.
    return request ? createMessage (seqDeleteNote, nullptr, 0) : createMessage (seqDeleteNote, { sequence, step, note });
}

juce::MidiMessage SequencerMessages::SeqLength (unsigned char value, unsigned char sequence, bool request) const
{
    return request ? createMessage (seqLength, nullptr, 0) : createMessage (seqLength, { sequence, value });
}

juce::MidiMessage SequencerMessages::SeqSwing (unsigned char value, unsigned char sequence, bool request) const
{
    return request ? createMessage (seqSwing, nullptr, 0) : createMessage (seqSwing, { sequence, value });
}

juce::MidiMessage SequencerMessages::SeqGateLen (unsigned char value, unsigned char sequence, bool request) const
{
    return request ? createMessage (seqGateLen, nullptr, 0) : createMessage (seqGateLen, { sequence, value });
}

juce::MidiMessage SequencerMessages::SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note,
                                                  unsigned char attribute, bool request) const
{
    return request ? createMessage (seqNoteProp, nullptr, 0)
                   : createMessage (seqNoteProp, { sequence, step, note, attribute });
}

juce::MidiMessage SequencerMessages::SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                                     bool request) const
{
    return request ? createMessage (seqStepRatchet, nullptr, 0) : createMessage (seqStepRatchet, { sequence, step, ratchet });
}

juce::MidiMessage SequencerMessages::SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate,
                                              unsigned char swing, bool request) const
{
    // Unlike the other header values, a request here names its sequence.
    return request ? createMessage (seqInfo, { sequence }) : createMessage (seqInfo, { sequence, length, gate, swing });
}

juce::MidiMessage SequencerMessages::SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                                    const unsigned char* noteBytes, int count, bool request) const
{
    // A request ignores the ratchet and note bytes.
    if (request)
        return createMessage (seqGetSetById, { sequence, step });

    // The count isn't checked against stepRecordNoteBytes; a full record carries 3 + 24 = 27
    // payload bytes.
    std::vector<unsigned char> data { sequence, step, ratchet };
    for (int i = 0; noteBytes != nullptr && i < count; ++i)
        data.push_back (noteBytes[i]);

    return createMessage (seqGetSetById, data.data(), (int) data.size());
}

juce::MidiMessage SequencerMessages::EraseSequence (unsigned char sequence, bool request) const
{
    // The padding flag must match the model: 73 00 is the padded request, but without padding it
    // erases sequence 0.
    if (eraseIsPadded)
        return request ? createMessage (eraseSequence, { 0 }) : createMessage (eraseSequence, { sequence, 0 });

    return request ? createMessage (eraseSequence, nullptr, 0) : createMessage (eraseSequence, { sequence });
}
} // namespace Solvane
