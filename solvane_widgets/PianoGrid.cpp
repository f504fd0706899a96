/*
 * Lays out, edits and paints notes on a grid of pitch rows and time steps. Row and start become
 * pixels in getNoteRect, and getRowsColsByMousePosition goes the other way for the mouse. Most
 * edits ask the listener first and change the note only when it agrees. A Command-style press
 * inserts a note, drags stretch it, and finishInsert settles its length. The items array owns the
 * notes, while the selection, newNote and the removal queue only refer to them, so a note has to
 * leave those before it is deleted.
 */
#include "PianoGrid.h"
#include "PianoGridColours.h"
#include "PianoGridHeader.h"
#include "KeyFocusRule.h"
#include "PianoKeyLayout.h"
#include "PianoRow.h"

namespace ferrocast::widgets
{

namespace
{
    // Pixel values are rounded half to even and kept in a range a component can take.
    int roundPixel (float value)
    {
        // Casting NaN, infinity or a value outside int's range to int is undefined, so those are
        // dealt with before the cast. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4.
        if (! std::isfinite (value))
            return 0;

        return (int) std::nearbyint (juce::jlimit (-1.0e7f, 1.0e7f, value));
    }

    int limitedPixel (juce::int64 value)
    {
        // Callers widen to 64 bits before they multiply, so a large row or bar count cannot
        // overflow before it is limited here.
        return (int) juce::jlimit ((juce::int64) -10000000, (juce::int64) 10000000, value);
    }

    const juce::Colour rowSeparatorColour (0xff343434);
}

PianoGrid::PianoGrid()
    : removalQueue (*this)
{
    // The grid and its header need the same offset, or the bar numbers would not stand over their
    // bars.
    xOffset = keyColumnWidth;
    setHeaderXOffset (keyColumnWidth);

    // resized() uses rowBackground without a null check, so it has to exist before the grid is
    // given a size.
    rowBackground = std::make_unique<PianoRow> (this);

    // Notes scrolled under the key column pass behind it: no note is ever drawn over the keys.
    rowBackground->setAlwaysOnTop (true);
    addAndMakeVisible (*rowBackground);
    // The keys only show the rows' pitches: a click on them does not choose the grid for Delete.
    KeyFocusRule::markAsPicture (*rowBackground);

    // Lets the Delete key reach the grid once it has been clicked.
    setWantsKeyboardFocus (true);
}

PianoGrid::~PianoGrid()
{
    // The queue and newNote refer to notes that deleteAllItems() frees, so both are emptied first.
    removalQueue.clear();
    newNote = nullptr;
    deleteAllItems();
    rowBackground.reset();
}

//==============================================================================
float PianoGrid::stepsToPixels (float steps) const
{
    // At least one step per bar, which keeps the divisions below from dividing by zero.
    const float stepsPerBar = (float) juce::jmax (1, timeDivision);

    if (snapQuantize != 0)
    {
        // A unit is one snap cell, measured in steps. With 4 steps per bar, snapQuantize 8 and
        // bars 120 pixels wide, a unit is 0.5 steps and 15 pixels, so 3 steps are 6 units or 90
        // pixels. The unsnapped formula below gives the same 90: snapping changes which positions
        // the mouse can pick, not the scale.
        const float unit = 1.0f / ((float) snapQuantize / stepsPerBar);
        const float unitWidth = (float) barWidth / (float) snapQuantize;
        return steps / unit * unitWidth;
    }

    return steps * ((float) barWidth / stepsPerBar);
}

juce::Rectangle<int> PianoGrid::getNoteRect (const PianoGridNote* note) const
{
    // A note scrolled off above the first shown row, or outside the rows altogether, shrinks to
    // one pixel at the start of bar 1 instead of getting a negative or far-off position.
    if (note == nullptr || rowsOffset >= numRows || note->row < rowsOffset || note->row >= numRows)
        return { xOffset, 0, 1, 1 };

    const int x = xOffset + roundPixel (stepsToPixels (note->start));
    // Start and length are rounded separately, so the right edge can differ by a pixel from the
    // rounded end position.
    const int width = juce::jmax (0, roundPixel (stepsToPixels (note->length)));
    const int y = limitedPixel ((juce::int64) (note->row - rowsOffset) * rowHeight);

    return { x, y, width, rowHeight };
}

bool PianoGrid::getRowsColsByMousePosition (int x, int y, int& row, float& start) const
{
    return getRowsColsByMousePosition ((float) x, (float) y, row, start);
}

bool PianoGrid::getRowsColsByMousePosition (float x, float y, int& row, float& start) const
{
    // Inverse of stepsToPixels(). The start is filled in even when the y position misses the rows;
    // the return value speaks only for the row, which is 0 on a miss.
    const float stepsPerBar = (float) juce::jmax (1, timeDivision);
    const float fromBarOne = x - (float) xOffset;
    float steps = 0.0f;

    if (snapQuantize != 0)
    {
        const float unit = 1.0f / ((float) snapQuantize / stepsPerBar);
        const float unitWidth = (float) barWidth / (float) snapQuantize;

        // Truncating picks the left edge of the snap cell under the pointer. With cells of 15
        // pixels and 0.5 steps, 50 pixels into the bars is cell 3, so the start is 1.5.
        if (unitWidth != 0.0f)
            steps = std::trunc (fromBarOne / unitWidth) * unit;
    }
    else
    {
        const float stepWidth = (float) barWidth / stepsPerBar;

        if (stepWidth != 0.0f)
            steps = fromBarOne / stepWidth;
    }

    if (! std::isfinite (steps))
        steps = 0.0f;

    // The upper limit is inclusive, so a position beyond the last bar gives the very end of the
    // grid. Positions over the key column give 0.
    start = juce::jlimit (0.0f, (float) juce::jmax (0, getNumSteps()), steps);

    bool hit = false;
    juce::int64 hitRow = 0;

    if (rowHeight > 0 && y >= 0.0f && std::isfinite (y))
    {
        // Rows count down from rowsOffset at the top edge: with rows 10 pixels high and an offset
        // of 60, y = 25 is row 62. The sum is 64-bit so a huge y cannot wrap round into a valid
        // row.
        hitRow = rowsOffset + (juce::int64) std::floor (y / (float) rowHeight);
        hit = hitRow < numRows;
    }

    row = hit ? (int) juce::jlimit ((juce::int64) 0, (juce::int64) juce::jmax (0, numRows - 1), hitRow) : 0;
    return hit;
}

int PianoGrid::getVisibleRows() const
{
    if (rowsOffset >= numRows)
        return 0;

    const int rowsBelowOffset = numRows - rowsOffset;
    // One row's height is held back at the start, so a grid no taller than a single row reports 0.
    int room = getHeight() - rowHeight;
    int count = 0;

    for (int i = rowsOffset; room > 0; ++i)
    {
        const int next = i + 1;
        const int octaveStep = (next / 12 != i / 12) ? 1 : 0;
        // The room used per row is rowHeight less the table's adjustment for the next row's pitch
        // class, and one pixel less again when the next index starts a new group of twelve.
        room -= (rowHeight - PianoKeyLayout::noteAdjustOffset[PianoKeyLayout::pitchClass (next)]) - octaveStep;
        ++count;

        // Every row fits: that is the answer, and it also ends the walk for tiny rows.
        if (count >= rowsBelowOffset)
            return count;
    }

    return count;
}

void PianoGrid::resized()
{
    // Every note's bounds are worked out afresh from its row, start and length, which is why
    // setAllNoteLength() can simply call this method after changing the lengths.
    for (auto* item : items)
        if (auto* note = dynamic_cast<PianoGridNote*> (item))
            note->setBounds (getNoteRect (note));

    // Placing the key column at the view's left edge, not at 0, keeps it in sight when the grid is
    // scrolled sideways.
    const int viewX = viewport != nullptr ? viewport->getViewPositionX() : 0;
    rowBackground->setBounds (viewX, 0, keyColumnWidth, getHeight());

    MidiGrid::resized();
}

void PianoGrid::setNumRows (int newNumRows)
{
    numRows = newNumRows;
    // The offset may equal the row count, in which case no row is shown. Neither this nor
    // setRowsOffset() moves the notes; they take their new places at the next resized().
    rowsOffset = juce::jmin (juce::jmax (rowsOffset, 0), newNumRows);
}

void PianoGrid::setRowsOffset (int newRowsOffset)
{
    rowsOffset = juce::jmin (juce::jmax (newRowsOffset, 0), numRows);
}

//==============================================================================
bool PianoGrid::admits (PianoGridNote* note)
{
    // Without a listener nobody can apply the limits, so nothing is refused for them.
    return maxNotes == -1 || listener == nullptr || listener->noteCanBeAdded (note);
}

bool PianoGrid::addNote (int row, float start, int ratchet, float length, float velocity, PianoNoteAttribute attribute)
{
    // This overload places a note without calling noteAdded() or touching the selection; the
    // listener is asked only whether the limits allow it. The note is already a child when it is
    // refused, and deleting it takes it out of the grid again.
    auto* note = new PianoGridNote (this);
    addAndMakeVisible (note);
    note->row = row;
    note->start = start;
    note->length = length;
    note->velocity = velocity;
    note->ratchet = ratchet;
    note->setBounds (getNoteRect (note));
    note->attribute = attribute;

    if (! admits (note))
    {
        delete note;
        return false;
    }

    items.add (note);
    return true;
}

bool PianoGrid::addNote (int row, float start, float length)
{
    return addNote (row, start, 1, length, 1.0f, Standard);
}

bool PianoGrid::addNote (PianoGridNote* note)
{
    // Ownership passes to the grid only when this returns true. After false the caller still owns
    // the note and has to delete it, as mouseDown() does.
    if (note == nullptr || items.contains (note))
        return false;

    if (! admits (note))
        return false;

    // A ratchet belongs to a step, so a new note takes that of the step's latest note.
    note->ratchet = 1;

    // The search runs from the end of the array, so the note added last at this start decides.
    // Starts are compared exactly, which suits snapped positions.
    for (int i = items.size(); --i >= 0;)
    {
        if (auto* other = getNoteAt (i); other != nullptr && other->start == note->start)
        {
            note->ratchet = other->ratchet;
            break;
        }
    }

    // Unlike the overload that takes values, this one needs a listener to accept the note.
    if (listener == nullptr)
        return false;

    if (! listener->noteAdded (note->row, note->start, note->length, note->velocity,
                               (float) note->ratchet, note->attribute))
        return false;

    note->grid = this;
    addAndMakeVisible (note);
    note->setBounds (getNoteRect (note));
    items.add (note);
    selection.selectOnly (note);
    return true;
}

//==============================================================================
void PianoGrid::removeNote (PianoGridNote* note, bool deleteIt)
{
    // With deleteIt false the note leaves the grid alive and the caller becomes its owner. A note
    // the grid does not hold is deselected but neither deleted nor detached.
    if (listener == nullptr || note == nullptr)
        return;

    if (! listener->noteRemoved (note->row, note->start, note->length, note->attribute))
        return;

    selection.deselect (note);

    if (! items.contains (note))
        return;

    items.removeObject (note, false);

    // Otherwise the next drag or release would work on a note that is no longer in the grid.
    if (newNote == note)
        newNote = nullptr;

    if (deleteIt)
        delete note;
    else
        removeChildComponent (note);
}

void PianoGrid::removeAllNotes (bool notify)
{
    removalQueue.clear();
    newNote = nullptr;
    deleteAllItems();

    if (notify && listener != nullptr)
        listener->allNotesRemoved();
}

void PianoGrid::removeAllSelectedNotes()
{
    // Deselecting changes the set, so the notes are copied out before any of them is removed.
    juce::Array<PianoGridNote*> selected;

    for (auto* item : selection)
        if (auto* note = dynamic_cast<PianoGridNote*> (item))
            selected.add (note);

    if (listener == nullptr)
    {
        // Nothing is sent anywhere, so there is nothing to pace.
        for (auto* note : selected)
        {
            // Deselecting writes to the note's isSelected flag and repaints it, so it has to come
            // before the deletion.
            selection.deselect (note);
            items.removeObject (note, true);
        }

        return;
    }

    removalQueue.add (selected);
}

void PianoGrid::removeQueuedNote (PianoGridNote* note)
{
    // A queued note may have been removed before its turn comes. contains() compares pointers
    // only, so this check does not read the note itself.
    if (note == nullptr || ! items.contains (note))
        return;

    // A refused note stays selected and in the grid.
    if (listener != nullptr && ! listener->noteRemoved (note->row, note->start, note->length, note->attribute))
        return;

    selection.deselect (note);

    if (newNote == note)
        newNote = nullptr;

    items.removeObject (note, true);
}

void PianoGrid::forgetNote (PianoGridNote* note)
{
    // Drops the grid's references without asking the listener or deleting the note, which stays
    // with the caller. The note must not be null and must still be alive, since its flag is read
    // here.
    if (note->isSelected || selection.isSelected (note))
        selection.deselect (note);

    items.removeObject (note, false);

    if (newNote == note)
        newNote = nullptr;
}

//==============================================================================
void PianoGrid::moveNote (PianoGridNote* note, int newRow, float newStart)
{
    if (listener == nullptr || note == nullptr)
        return;

    // The listener sees the requested row and start before the start is limited below.
    if (! listener->noteMoved (note->row, note->start, newRow, newStart, note->length, note->velocity,
                               note->attribute, note->ratchet))
        return;

    note->row = newRow;
    // The whole note has to fit: in a grid of 16 steps, a note of length 2 moved to 15 ends up at
    // 14.
    note->start = juce::jmin ((float) getNumSteps() - note->length, juce::jmax (newStart, 0.0f));
    note->setBounds (getNoteRect (note));
}

float PianoGrid::getResizeLowerBound() const noexcept
{
    // With snapping off a note may become almost as short as you like, but never zero; with
    // snapping on it keeps at least the default length.
    return snapQuantize < 1 ? 0.0001f : defaultNoteLength;
}

void PianoGrid::resizeNote (PianoGridNote* note, float start, float newLength)
{
    if (listener == nullptr || note == nullptr)
        return;

    if (! listener->noteResized (note->row, note->start, note->length, note->attribute))
        return;

    // The given start only sets how much room is left; the note does not move. The room wins over
    // the lower bound: with 16 steps and a start of 14, a requested length of 5 becomes 2.
    note->length = juce::jmin ((float) getNumSteps() - start, juce::jmax (getResizeLowerBound(), newLength));
    note->setBounds (getNoteRect (note));
}

void PianoGrid::changeNoteVelocity (PianoGridNote* note, float newVelocity)
{
    if (note == nullptr)
        return;

    note->velocity = juce::jlimit (0.0f, 1.0f, newVelocity);
    note->repaint();
}

void PianoGrid::setAttribute (PianoGridNote* note, PianoNoteAttribute attribute)
{
    if (note == nullptr)
        return;

    // This is a switch, not a plain setter. TieStart is applied only to a Standard note. Passing
    // Standard turns Legato into Standard and any other attribute into Legato. Other values are
    // ignored.
    if (attribute == TieStart)
    {
        if (note->attribute == Standard)
            note->attribute = TieStart;
    }
    else if (attribute == Standard)
    {
        note->attribute = (note->attribute == Legato) ? Standard : Legato;
    }
}

void PianoGrid::changeNoteRatchet (PianoGridNote* note, int newRatchet)
{
    // The ratchet belongs to the step, so changing it for one note changes it for all notes with
    // the same start.
    if (note != nullptr)
        changeAllRatchet (note->start, newRatchet);
}

void PianoGrid::changeAllRatchet (float start, int newRatchet)
{
    for (auto* item : items)
    {
        if (auto* note = dynamic_cast<PianoGridNote*> (item); note != nullptr && note->start == start)
        {
            note->ratchet = newRatchet;
            note->repaint();
        }
    }
}

void PianoGrid::setAllNoteLength (float newLength, int attributeMask)
{
    for (auto* item : items)
    {
        auto* note = dynamic_cast<PianoGridNote*> (item);

        if (note == nullptr)
            continue;

        const int bit = (int) note->attribute;
        // Each attribute's number is its bit in the mask, so a mask of 5 (binary 101) takes the
        // attributes numbered 0 and 2. The range check comes first because shifting by a negative
        // or too large count is undefined. A mask of 0 means every note.
        const bool inMask = bit >= 0 && bit < 31 && ((attributeMask >> bit) & 1) != 0;

        if (attributeMask == 0 || inMask)
            note->length = newLength;
    }

    resized();
}

void PianoGrid::repaintNotes()
{
    for (auto* item : selection)
    {
        // Also ends the dragging state, so selected notes are not left drawn as if still held.
        item->dragging = false;
        item->repaint();
    }
}

//==============================================================================
PianoGridNote* PianoGrid::getNoteAt (int index) const noexcept
{
    // Gives null for an index out of range, since OwnedArray returns null there, and for an item
    // that is not a PianoGridNote.
    return dynamic_cast<PianoGridNote*> (items[index]);
}

void PianoGrid::getNotesAt (float start, std::vector<int>& indices) const
{
    // Indices are appended from highest to lowest without clearing the vector, so a caller can
    // remove by index in the given order without shifting those still to come.
    for (int i = items.size(); --i >= 0;)
        if (items.getUnchecked (i)->start == start)
            indices.push_back (i);
}

PianoGridNote* PianoGrid::getNotesAt (float start, int row, PianoNoteAttribute attribute) const
{
    for (int i = items.size(); --i >= 0;)
        if (auto* note = getNoteAt (i); note != nullptr && note->start == start
                                         && note->row == row && note->attribute == attribute)
            return note;

    return nullptr;
}

int PianoGrid::getNoteIndex (int row, float position) const
{
    // Where notes overlap, the one added last is found first.
    for (int i = items.size(); --i >= 0;)
        if (auto* note = getNoteAt (i); note != nullptr && note->isNoteToggled (row, position))
            return i;

    return -1;
}

PianoGridNote* PianoGrid::getNote (int row, float position) const
{
    const int index = getNoteIndex (row, position);
    return index >= 0 ? getNoteAt (index) : nullptr;
}

int PianoGrid::getNoteLenAt (float start) const
{
    int count = 0;

    for (auto* item : items)
        if (item->start == start)
            ++count;

    return count;
}

//==============================================================================
void PianoGrid::scrollHorizontallyTo (int x)
{
    if (viewport != nullptr)
        viewport->setViewPosition (x, viewport->getViewPositionY());
}

void PianoGrid::center()
{
    // The target is the x position just after the last bar.
    scrollHorizontallyTo (limitedPixel ((juce::int64) barWidth * numBars + xOffset));
}

void PianoGrid::showAtBeat (int beat)
{
    scrollHorizontallyTo (limitedPixel ((juce::int64) beat * numBars * barWidth + xOffset));
}

//==============================================================================
void PianoGrid::mouseDown (const juce::MouseEvent& e)
{
    // A press always begins a new gesture; an insert whose release got lost ends here.
    if (newNote != nullptr)
        finishInsert();

    if (isAddOrResizeEvent (e))
    {
        int row = 0;
        float start = 0.0f;
        const bool hit = getRowsColsByMousePosition (e.x, e.y, row, start);
        // The press position is kept as the fixed left end from which mouseDrag() measures the
        // stretched length.
        clickStart = start;
        clickRow = row;

        if (hit)
        {
            auto* note = new PianoGridNote (this);
            note->initialize (clickRow, clickStart, defaultNoteLength, 1.0f);
            note->setBounds (getNoteRect (note));
            note->toFront (true);

            if (addNote (note))
                newNote = note;
            else
            {
                delete note;
            }
        }
    }

    // Clears the selection, so an inserted note ends unselected; starts a plain lasso.
    MidiGrid::mouseDown (e);
}

void PianoGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (isAddOrResizeEvent (e))
    {
        if (! resizeEnabled || newNote == nullptr)
            return;

        int row = 0;
        float start = 0.0f;

        // A pointer that leaves the rows keeps the length reached so far.
        if (! getRowsColsByMousePosition (e.x, e.y, row, start))
            return;

        const float stretched = start - clickStart;

        // Only a drag to the right of the press changes the length: pressed at 1.5 and dragged to
        // 3, the note becomes 1.5 long. The listener is not asked on each move, only once in
        // finishInsert().
        if (start > clickStart && stretched != newNote->length)
        {
            newNote->length = stretched;
            newNote->setBounds (getNoteRect (newNote));
        }

        return;
    }

    MidiGrid::mouseDrag (e);
}

void PianoGrid::mouseUp (const juce::MouseEvent& e)
{
    // Any release ends an insert, also one whose Command key was let go first.
    if (newNote != nullptr)
        finishInsert();

    clickRow = -1;
    clickStart = -1.0f;

    if (! isAddOrResizeEvent (e))
        MidiGrid::mouseUp (e);
}

void PianoGrid::finishInsert()
{
    // newNote is cleared before the listener is called, so a callback that reaches the grid again
    // finds no insert in progress. The note may also have been removed while the button was held,
    // hence the contains() check.
    auto* note = newNote;
    newNote = nullptr;
    clickRow = -1;
    clickStart = -1.0f;

    if (note == nullptr || ! items.contains (note))
        return;

    // A refused length is kept as stretched: the listener decides what it sends, not what is drawn.
    if (listener != nullptr && listener->noteResized (note->row, note->start, note->length, note->attribute))
        note->length = juce::jmin ((float) getNumSteps() - note->start,
                                   juce::jmax (getResizeLowerBound(), note->length));

    note->setBounds (getNoteRect (note));
}

bool PianoGrid::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if ((code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        && ! key.getModifiers().isAnyModifierKeyDown())
    {
        // The key counts as used even with nothing selected. With a modifier held it is left for
        // the parent components.
        removeAllSelectedNotes();
        return true;
    }

    return false;
}

void PianoGrid::paint (juce::Graphics& g)
{
    const auto blackRowColour = PianoGridColours::find (*this, blackKeyRowColourId);
    const auto whiteRowColour = PianoGridColours::find (*this, whiteKeyRowColourId);
    const auto clip = g.getClipBounds();
    const int rowFillHeight = rowHeight - 1;

    float y = 0.0f;

    for (int row = rowsOffset; row < numRows; ++row, y += (float) rowHeight)
    {
        const int top = (int) y;

        // Only the rows inside the clip are drawn: a grid of 128 rows is mostly scrolled away.
        if (top > clip.getBottom())
            break;

        if (top + rowHeight < clip.getY())
            continue;

        // Pitch rises from the bottom row up, so the row index is turned over: with 128 rows, row
        // 0 is pitch 127 and row 127 is pitch 0. Classes 1, 3, 6, 8 and 10 are the black keys.
        const int pitch = PianoKeyLayout::pitchClass (numRows - 1 - row);
        const bool blackKey = pitch == 1 || pitch == 3 || pitch == 6 || pitch == 8 || pitch == 10;

        g.setColour (blackKey ? blackRowColour : whiteRowColour);
        g.fillRect (xOffset, top, getWidth(), rowFillHeight);

        g.setColour (rowSeparatorColour);
        g.drawHorizontalLine (top, 0.0f, (float) getWidth());
    }

    // Drawn after the rows, whose fills would otherwise cover the lines. The notes are child
    // components and so appear above both.
    paintBarLines (g, 0.0f);
}

} // namespace ferrocast::widgets
