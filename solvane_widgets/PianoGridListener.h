#pragma once

#include "PianoNoteAttribute.h"

namespace ferrocast::widgets
{

class PianoGridNote;

/** The owner of a PianoGrid: asked before every edit, and false refuses it.

    Every question comes before the change it asks about, so a refusal leaves the grid as
    it was.
*/
class PianoGridListener
{
public:
    virtual ~PianoGridListener() = default;

    /** Legato, Standard and tie requests (the listener changes the note itself), and ratchet
        and velocity edits that the grid has already made on the given note. */
    virtual bool noteAttribute (PianoNoteAttribute action, int value, PianoGridNote* note) = 0;

    virtual bool noteAdded (int row, float start, float length, float velocity, float ratchet,
                            PianoNoteAttribute attribute) = 0;

    virtual bool noteRemoved (int row, float start, float length, PianoNoteAttribute attribute) = 0;

    virtual bool noteMoved (int oldRow, float oldStart, int newRow, float newStart, float length,
                            float velocity, PianoNoteAttribute attribute, int ratchet) = 0;

    virtual bool noteResized (int row, float start, float length, PianoNoteAttribute attribute) = 0;

    /** Told after removeAllNotes (true) has emptied the grid; the answer is not used. */
    virtual bool allNotesRemoved() = 0;

    /** Asked by both addNote forms while PianoGrid::maxNotes is not -1; the note is not in the
        grid yet, so limits per step and per sequence are the listener's to apply. */
    virtual bool noteCanBeAdded (PianoGridNote* note) = 0;
};

} // namespace ferrocast::widgets
