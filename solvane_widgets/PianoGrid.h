#pragma once

#include "MidiGrid.h"
#include "PianoGridListener.h"
#include "PianoGridNote.h"
#include "PianoGridRemovalQueue.h"
#include "PianoRow.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace ferrocast::widgets
{

/** The note grid of the step-sequencer editors: one MIDI note per row (row 0 the highest)
    and PianoGridNote items, every edit asked of one PianoGridListener first.

    The owner configures it after construction: bars, time division, snap, rows, row height,
    the listener and the public fields maxNotes, defaultNoteLength, resizeEnabled and showsRatchets.
*/
class PianoGrid : public MidiGrid
{
public:
    PianoGrid();
    ~PianoGrid() override;

    //==============================================================================
    /** Pixel bounds of a note; a note on a row that is not shown gets a 1 x 1 box at xOffset. */
    juce::Rectangle<int> getNoteRect (const PianoGridNote* note) const;

    /** Quantises a position in grid pixels to a start in steps and a row; returns false when
        the position lies on no row (the row is then 0). */
    bool getRowsColsByMousePosition (int x, int y, int& row, float& start) const;
    bool getRowsColsByMousePosition (float x, float y, int& row, float& start) const;

    /** Pixels from xOffset to a position given in steps. */
    float stepsToPixels (float steps) const;

    int getVisibleRows() const;

    void resized() override;

    void setNumRows (int newNumRows);
    void setRowsOffset (int newRowsOffset);
    void setRowHeight (int newRowHeight) noexcept      { rowHeight = newRowHeight; }

    //==============================================================================
    /** Adds a note from the controller or a file: no noteAdded, selection unchanged. Only the
        admission check (noteCanBeAdded, while maxNotes is not -1) may refuse it. */
    bool addNote (int row, float start, int ratchet, float length, float velocity, PianoNoteAttribute attribute);
    bool addNote (int row, float start, float length);

    /** Adds a note made by the user or by the listener itself, asking noteCanBeAdded (while
        maxNotes is not -1) and noteAdded. On true the grid owns the note and selects only it;
        on false the caller still owns it. */
    bool addNote (PianoGridNote* note);

    //==============================================================================
    /** Asks noteRemoved; on true the note leaves the selection and the grid, and is deleted
        when deleteIt is true. Nothing happens without a listener. */
    void removeNote (PianoGridNote* note, bool deleteIt);

    /** Deletes every note, then tells allNotesRemoved when notify is true. */
    void removeAllNotes (bool notify);

    /** Removes the selected notes one by one, asking noteRemoved for each, with
        removalQueue.intervalMs between the questions so the controller is not flooded.
        Returns at once: the first note goes now, the others from a timer. */
    void removeAllSelectedNotes();

    //==============================================================================
    void moveNote (PianoGridNote* note, int newRow, float newStart);
    void resizeNote (PianoGridNote* note, float start, float newLength);
    void changeNoteVelocity (PianoGridNote* note, float newVelocity);
    void setAttribute (PianoGridNote* note, PianoNoteAttribute attribute);
    void changeNoteRatchet (PianoGridNote* note, int newRatchet);
    void changeAllRatchet (float start, int newRatchet);

    /** Gives the length to every note (mask 0) or to the notes whose attribute bit is set in
        the mask (bit n for attribute n), then lays the notes out again. */
    void setAllNoteLength (float newLength, int attributeMask);

    void repaintNotes();

    /** The shortest length a resize accepts. */
    float getResizeLowerBound() const noexcept;

    //==============================================================================
    int getNumNotes() const noexcept                   { return items.size(); }
    PianoGridNote* getNoteAt (int index) const noexcept;

    /** Appends the index of every note starting exactly at start, the last added first. */
    void getNotesAt (float start, std::vector<int>& indices) const;
    PianoGridNote* getNotesAt (float start, int row, PianoNoteAttribute attribute) const;

    /** The last added note on the row with start <= position <= trunc (start + length). */
    int getNoteIndex (int row, float position) const;
    PianoGridNote* getNote (int row, float position) const;

    /** The number of notes that start exactly at start (a count, not a length). */
    int getNoteLenAt (float start) const;

    //==============================================================================
    void center();
    void showAtBeat (int beat);

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** Delete or Backspace without modifiers removes the selected notes. */
    bool keyPressed (const juce::KeyPress& key) override;

    //==============================================================================
    juce::Viewport* viewport = nullptr;
    std::unique_ptr<PianoRow> rowBackground;
    PianoGridNote* newNote = nullptr;
    int maxNotes = -1;
    int clickRow = -1;
    float clickStart = -1.0f;
    int numRows = 128;
    int rowsOffset = 0;
    int rowHeight = 16;
    float defaultNoteLength = 1.0f;
    bool resizeEnabled = true;
    bool showsRatchets = true; // false: notes neither show nor cycle a ratchet (the controller has none)
    juce::MidiKeyboardState keyboardState;
    PianoGridListener* listener = nullptr;
    PianoGridRemovalQueue removalQueue;

    static constexpr int keyColumnWidth = 52;

private:
    friend class PianoGridNote;
    friend class PianoGridRemovalQueue;

    bool admits (PianoGridNote* note);
    void finishInsert();
    /** One step of the removal queue: asks, then removes and deletes the note. */
    void removeQueuedNote (PianoGridNote* note);
    /** Takes a note that is being deleted out of the selection and the items. */
    void forgetNote (PianoGridNote* note);
    void scrollHorizontallyTo (int x);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoGrid)
};

} // namespace ferrocast::widgets
