/*
 * Gives a model class static functions that build sequencer messages. A call passes its arguments
 * unchanged to the builder of the same name on the object Model::messages() returns, and hands the
 * finished juce::MidiMessage back without sending it. Nothing is stored here, and Model must offer
 * messages() only where a function is really used, since members of a template are compiled on
 * use.
 */
#pragma once

#include "SequencerMessages.h"

namespace Solvane
{
/**
    The sequencer builders a model offers as statics under its own class name, on its own
    header. Model supplies messages(), the shared builders on its header bytes.
*/
template <typename Model>
class SequencerDeviceMidiHandler
{
public:
    // The numbers are plain unsigned chars, so the compiler accepts swapped ones in silence, and
    // their order differs between builders: here it is note, step, sequence.
    static juce::MidiMessage SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request)
    {
        return Model::messages().SeqAddNote (note, step, sequence, request);
    }

    // The velocity stands before the sequence, which is therefore fourth here but third in
    // SeqAddNote.
    static juce::MidiMessage SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity,
                                             unsigned char sequence, bool request)
    {
        return Model::messages().SeqAddVelocity (note, step, velocity, sequence, request);
    }

    // Unlike in SeqAddNote, the note comes last.
    static juce::MidiMessage SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request)
    {
        return Model::messages().SeqDeleteNote (step, sequence, note, request);
    }

    static juce::MidiMessage SeqLength (unsigned char length, unsigned char sequence, bool request)
    {
        return Model::messages().SeqLength (length, sequence, request);
    }

    static juce::MidiMessage SeqSwing (unsigned char swing, unsigned char sequence, bool request)
    {
        return Model::messages().SeqSwing (swing, sequence, request);
    }

    static juce::MidiMessage SeqGateLen (unsigned char gate, unsigned char sequence, bool request)
    {
        return Model::messages().SeqGateLen (gate, sequence, request);
    }

    // From here down the sequence leads the arguments, where the builders above take it later.
    static juce::MidiMessage SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note,
                                          unsigned char attribute, bool request)
    {
        return Model::messages().SeqNoteProp (sequence, step, note, attribute, request);
    }

    // No note is named: a ratchet belongs to the whole step, so the notes on one step share it.
    static juce::MidiMessage SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request)
    {
        return Model::messages().SeqStepRatchet (sequence, step, ratchet, request);
    }

    /** The request form names its sequence. */
    static juce::MidiMessage SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing,
                                      bool request)
    {
        return Model::messages().SeqInfo (sequence, length, gate, swing, request);
    }

    /** A step: the request form (sequence, step) or the write form (sequence, step, ratchet, data). */
    static juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                            const unsigned char* data, int count, bool request)
    {
        return Model::messages().SeqGetSetById (sequence, step, ratchet, data, count, request);
    }
};
} // namespace Solvane
