#pragma once

#include "sequencer/SequencerPage.h"

namespace Solvane
{
/**
    The sequences of the Lark's JSON document, as both firmwares write and read them: per
    sequence its tab index, Length, Swing and Gate under their keys, and "Grid" with one
    object per note ("note", "beat", "velocity", "attribute", and "ratchet" where steps
    have one). Reading checks every value against what the controller can hold.
*/
class LarkJsonSequences
{
public:
    /** The object of sequence seq. The three values come from the tree's child when a tree is given
        (child may then be invalid: they are void), else from the tab's controls; the notes always
        come from the grid. */
    static juce::var write (SequencerPage& page, int seq, const juce::ValueTree* child);

    /** Reads one sequence object into child, a "Seq" child of the device values ("Seq1" to "Seq8"),
        for the page's model; returns why the object is refused, empty when it is not. */
    static juce::String read (const juce::DynamicObject& object, const SequencerModel& model, juce::ValueTree& child);

    /** A note attribute's name ("Legato" to "TieEnd"; empty for another value), and the attribute of
        a name (a plain note for any other text). */
    static juce::String attributeName (int attribute);
    static int attributeOf (const juce::String& name);

    /** Whether the value is a whole number from minimum to maximum. */
    static bool isWholeNumber (const juce::var& value, double minimum, double maximum);
};
} // namespace Solvane
