#pragma once

#include "sequencer/SequencerMessages.h"

namespace Solvane
{
/**
    The Lark's message builders of its first protocol, on the header 00 6A 3C 7F 42, which
    every later protocol keeps: the product request, the store command, the bootloader
    status, the sequencer messages, the firmware messages (7-in-8 packed) and the packing
    itself. Every builder returns a finished message and sends nothing; payload bytes are
    cut to seven bits, so no message carries a byte a SysEx cannot hold.
*/
class LarkDeviceMidiHandlerV010000
{
public:
    /** The header and the shared sequencer builders on it; the erase carries a 00 after its sequence. */
    static const SequencerMessages& messages();

    /** The one-value message of any command: the request form (command only) or the set form. */
    static juce::MidiMessage CreateMessage (unsigned char command, unsigned char value, bool request);

    static juce::MidiMessage ProductRequest();
    static juce::MidiMessage Store (bool request);
    static juce::MidiMessage BootLoaderStatus (bool request);

    static juce::MidiMessage SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request);
    static juce::MidiMessage SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity, unsigned char sequence,
                                             bool request);
    static juce::MidiMessage SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request);
    static juce::MidiMessage SeqLength (unsigned char length, unsigned char sequence, bool request);
    static juce::MidiMessage SeqSwing (unsigned char swing, unsigned char sequence, bool request);
    static juce::MidiMessage SeqGateLen (unsigned char gate, unsigned char sequence, bool request);
    static juce::MidiMessage SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note, unsigned char attribute,
                                          bool request);
    static juce::MidiMessage SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing,
                                      bool request);
    static juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                            const unsigned char* data, int size, bool request);
    static juce::MidiMessage EraseSequence (unsigned char sequence, bool request);

    static juce::MidiMessage FirmwareUpdateStart (const unsigned char* data, int length);
    static juce::MidiMessage FirmwareUpdateContinue (const unsigned char* data, int length);
    static juce::MidiMessage FirmwareUpdateEnd (const unsigned char* data, int length);

    /** The 7-in-8 packing: target needs SevenInEight::packedSize (length) bytes (unpacking:
        unpackedSize), exactly the count returned is written. */
    static int data_to_sysex (const unsigned char* source, unsigned char* target, unsigned short length);
    static unsigned char sysex_to_data (const unsigned char* source, unsigned char* target, unsigned char length);

    /** The header bytes, for the worker jobs' tables. */
    static constexpr unsigned char header[5] { 0x00, 0x6A, 0x3C, 0x7F, 0x42 };

private:
    LarkDeviceMidiHandlerV010000() = delete;
};
} // namespace Solvane
