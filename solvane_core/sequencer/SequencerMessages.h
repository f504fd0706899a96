#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace Solvane
{
/**
    The message frame of the step-sequencer controllers and the builders they all
    share: a model's header bytes, a command byte below 80 hex and the payload.
    Every builder returns a finished message and sends nothing. Payload bytes are
    cut to seven bits, so a message never carries a byte a SysEx cannot hold.

    The models differ in their header, and some in how an erase is framed; each holds one of
    these for it.
*/
class SequencerMessages
{
public:
    /** erasePadded: the erase message carries a 00 after its command or sequence (one byte longer in both forms). */
    explicit SequencerMessages (std::vector<unsigned char> headerBytes, bool erasePadded = false);

    const std::vector<unsigned char>& getHeader() const noexcept { return header; }
    int getCommandOffset() const noexcept { return (int) header.size(); }

    /** The request form (command only) or the set form (command and value). */
    juce::MidiMessage createMessage (unsigned char command, unsigned char value, bool request) const;

    /** The command followed by the bytes as they are. */
    juce::MidiMessage createMessage (unsigned char command, const unsigned char* data, int length) const;

    /** The command followed by the data packed 7-in-8; the length is taken modulo 65536. */
    juce::MidiMessage createSysExMessage (unsigned char command, const unsigned char* data, int length) const;

    /** A set of several values, such as [sequence][step][note]. */
    juce::MidiMessage createMessage (unsigned char command, std::initializer_list<int> values) const;

    //==============================================================================
    juce::MidiMessage SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request) const;
    juce::MidiMessage SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity, unsigned char sequence,
                                      bool request) const;
    juce::MidiMessage SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request) const;
    juce::MidiMessage SeqLength (unsigned char value, unsigned char sequence, bool request) const;
    juce::MidiMessage SeqSwing (unsigned char value, unsigned char sequence, bool request) const;
    juce::MidiMessage SeqGateLen (unsigned char value, unsigned char sequence, bool request) const;
    juce::MidiMessage SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note, unsigned char attribute,
                                   bool request) const;
    juce::MidiMessage SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request) const;
    juce::MidiMessage SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing,
                               bool request) const;
    juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                     const unsigned char* noteBytes, int count, bool request) const;
    juce::MidiMessage EraseSequence (unsigned char sequence, bool request) const;

    //==============================================================================
    enum Command : unsigned char
    {
        productInformation = 0x00,
        firmwareStart = 0x01,
        firmwareContinue = 0x02,
        firmwareEnd = 0x03,
        seqStepRatchet = 0x58,
        knobCC = 0x59,
        knobChannel = 0x5A,
        knobRangeLow = 0x5B,
        knobRangeHigh = 0x5C,
        seqAddNote = 0x68,
        seqAddVelocity = 0x69,
        seqDeleteNote = 0x6A,
        seqLength = 0x6B,
        seqSwing = 0x6C,
        seqGateLen = 0x6D,
        seqNoteProp = 0x6E,
        seqInfo = 0x6F,
        statusReport = 0x70,
        seqGetSetById = 0x71,
        store = 0x72,
        eraseSequence = 0x73,
        bootloaderStatus = 0x74,
        restoreSettings = 0x76,
        enterBootloader = 0x77,
        restoreFactory = 0x7D
    };

    static constexpr int numSequences = 8;
    static constexpr int maxSteps = 64;
    static constexpr int maxNotesPerStep = 8;
    static constexpr int maxNotesPerSequence = 512;

    /** A note's velocity (0 to 1) as its byte, truncated. The small allowance keeps a byte read from the
        controller (v / 127) the same byte when it is written back, which float rounding would lower. */
    static int velocityByte (float velocity) noexcept { return juce::jlimit (0, 127, (int) (velocity * 127.0f + 0.001f)); }

    /** Bytes of a written step record after sequence, step and ratchet: notes, velocities, attributes. */
    static constexpr int stepRecordNoteBytes = 3 * maxNotesPerStep;

private:
    std::vector<unsigned char> header;
    bool eraseIsPadded;
};
} // namespace Solvane
