/*
 * Paints a note and turns mouse gestures on it into edits of the selection. mouseDown selects the
 * note or flags the selected notes for a gesture: Shift drags, or resizes at the right edge, and
 * Alt edits velocity. mouseDrag applies the gesture and mouseUp ends it, or handles right-clicks
 * for ratchet, legato, tie and deletion. Moves, resizes and deletions are asked of the grid's
 * listener first; velocity and ratchet changes are made first and reported afterwards. The pressed
 * note's own flags decide which gesture runs, so they must be cleared at its end.
 */
#include "PianoGridNote.h"
#include "PianoGrid.h"
#include "PianoGridColours.h"

namespace ferrocast::widgets
{

namespace
{
    // Returns a copy, so a listener called inside a caller's loop can change the selection without
    // disturbing the iteration. The array does not own the notes or keep them alive.
    juce::Array<PianoGridNote*> selectedNotesOf (const PianoGrid& grid)
    {
        juce::Array<PianoGridNote*> notes;

        for (auto* item : grid.selection)
            if (auto* note = dynamic_cast<PianoGridNote*> (item))
                notes.add (note);

        return notes;
    }

    int nextRatchet (int ratchet) noexcept
    {
        if (ratchet < 1)
            return 1;

        // Cycles 1, 2, 3, 4 and back to 1. A higher value drops by 3, so 6 becomes 3.
        return ratchet >= 4 ? ratchet - 3 : ratchet + 1;
    }
}

PianoGridNote::PianoGridNote (PianoGrid* owner)
    : grid (owner), owningGrid (owner)
{
    setOpaque (false);
    toFront (false);
    // JUCE then skips clipping to the bounds, so paint() has to keep all its drawing inside them.
    setPaintingIsUnclipped (true);
}

PianoGridNote::~PianoGridNote()
{
    // A note deleted by its owner directly must not stay behind in the grid's lists.
    if (auto* owner = owningGrid.getComponent())
        owner->forgetNote (this);
}

// Only stores the values: no listener is asked and the bounds do not change, so the caller has to
// lay the note out. The attribute and the ratchet keep their values.
void PianoGridNote::initialize (int newRow, float newStart, float newLength, float newVelocity)
{
    row = newRow;
    start = newStart;
    length = newLength;
    velocity = newVelocity;
}

bool PianoGridNote::isNoteToggled (int rowToTest, float position) const
{
    // Both ends count as inside, and the end is truncated: start 2 with length 0.5 covers only
    // position 2, while length 1 covers 2 to 3.
    return row == rowToTest && start <= position && position <= std::trunc (start + length);
}

// Changes the note it finds, without asking the listener. A note with findA gets setA; only when
// there is none is findB tried, which gets setB. At most one note changes, and the result is null
// when neither matches.
PianoGridNote* PianoGridNote::findNote (float noteStart, int noteRow, PianoNoteAttribute findA, PianoNoteAttribute findB,
                                        PianoNoteAttribute setA, PianoNoteAttribute setB)
{
    if (grid == nullptr)
        return nullptr;

    auto* found = grid->getNotesAt (noteStart, noteRow, findA);
    auto newAttribute = setA;

    if (found == nullptr)
    {
        found = grid->getNotesAt (noteStart, noteRow, findB);
        newAttribute = setB;
    }

    if (found != nullptr)
    {
        found->attribute = newAttribute;
        found->repaint();
    }

    return found;
}

//==============================================================================
void PianoGridNote::continueDragging (const juce::MouseEvent& e)
{
    // Kept because the base class moves the component before the new place is known to lie on a
    // row; if it does not, the note goes back here.
    const auto previous = getPosition();
    MidiGridItem::continueDragging (e);

    int newRow = 0;
    float newStart = 0.0f;

    // Half a pixel in, so a rounded left edge does not fall into the step before.
    if (! grid->getRowsColsByMousePosition ((float) getX() + 0.5f, (float) getY(), newRow, newStart))
    {
        setTopLeftPosition (previous);
        return;
    }

    const float steps = (float) grid->getNumSteps();
    newStart = juce::jlimit (0.0f, juce::jmax (0.0f, steps), newStart);
    newRow = juce::jlimit (0, juce::jmax (0, grid->numRows - 1), newRow);

    // Asks only when the row or the quantised start differs, so drag events within one cell stay
    // silent. After a refusal row and start are unchanged, and the final setBounds puts the note
    // back where it was.
    if ((newRow != row || newStart != start) && grid->listener != nullptr
        && grid->listener->noteMoved (row, start, newRow, newStart, length, velocity, attribute, ratchet))
    {
        row = newRow;
        // Keeps the note's end inside the grid: with 16 steps and a length of 2, a newStart of 15
        // is stored as 14.
        start = juce::jmin (steps - length, juce::jmax (newStart, 0.0f));
    }

    // Snaps back onto the grid, whether the note moved or not.
    setBounds (grid->getNoteRect (this));
}

void PianoGridNote::continueResizing (const juce::MouseEvent& e)
{
    int pointerRow = 0;
    float pointerStart = 0.0f;

    if (! grid->getRowsColsByMousePosition (getX() + e.x, getY() + e.y, pointerRow, pointerStart))
        return;

    if (pointerStart <= start)
        return;

    // The quantised pointer position is the wanted end of the note: start 4 and pointer 6 give 2
    // steps, before the limits below. A pointer at or before start has already returned, so this
    // is above zero.
    const float newLength = pointerStart - start;

    if (newLength == length)
        return;

    if (grid->listener != nullptr && grid->listener->noteResized (row, start, length, attribute))
        length = juce::jmin ((float) grid->getNumSteps() - start, juce::jmax (grid->getResizeLowerBound(), newLength));

    setBounds (grid->getNoteRect (this));
}

//==============================================================================
void PianoGridNote::mouseMove (const juce::MouseEvent& e)
{
    if (e.x >= getWidth() - resizeEdge)
    {
        if (grid != nullptr && grid->resizeEnabled)
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    }
    else
    {
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    }
}

void PianoGridNote::mouseDown (const juce::MouseEvent& e)
{
    if (grid == nullptr)
        return;

    // Gestures act on the selection as it was before this press: a press on an unselected
    // note only selects it, and the next press starts the gesture.
    const auto snapshot = grid->selection.getItemArray();

    if (! snapshot.contains (this))
        selectWithTieChain (! e.mods.isCommandDown());

    startGesture (e, snapshot);
}

// Selects this note and, when it is tied, the rest of its chain on the same row, so that later
// gestures act on the whole chain. With TieStart at 4, TieContinue at 5 and TieEnd at 6, a press
// on 5 walks back to 4 and forward to 6.
void PianoGridNote::selectWithTieChain (bool deselectOthers)
{
    grid->selectNote (this, deselectOthers);

    if (! isTieAttribute (attribute))
        return;

    // The walk visits whole steps only, and getNotesAt compares starts exactly, so a tied note
    // starting at 4.5 is not found.
    const int step = (int) std::trunc (start);
    const int steps = grid->getNumSteps();

    // Walks step by step away from the note. Notes on other rows and notes without a tie
    // are passed over; only a step with no notes at all, or the chain's far end on this
    // row, ends the walk.
    auto walk = [this, steps] (int from, int direction, PianoNoteAttribute farEnd)
    {
        for (int s = from; s >= 0 && s < steps; s += direction)
        {
            std::vector<int> indices;
            grid->getNotesAt ((float) s, indices);

            if (indices.empty())
                return;

            for (int index : indices)
            {
                auto* note = grid->getNoteAt (index);

                if (note == nullptr || note->row != row || ! isTieAttribute (note->attribute))
                    continue;

                // A note that is already selected is not added twice, but it can still end the
                // walk below.
                if (! note->isSelected)
                    grid->selection.addToSelection (note);

                if (note->attribute == farEnd)
                    return;
            }
        }
    };

    walk (step - 1, -1, TieStart);
    walk (step + 1, 1, TieEnd);
}

void PianoGridNote::startGesture (const juce::MouseEvent& e, const juce::Array<MidiGridItem*>& snapshot)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // Shift is tested before Alt, so with both held the press drags or resizes and does not edit
    // velocity.
    if (e.mods.isShiftDown())
    {
        if (e.x >= getWidth() - resizeEdge)
        {
            // Not limited by resizeEnabled: the listener's answer decides.
            for (auto* item : snapshot)
            {
                if (auto* note = dynamic_cast<PianoGridNote*> (item))
                {
                    note->resizing = true;
                    note->toFront (true);
                    note->repaint();
                }
            }
        }
        else
        {
            // The press is converted to grid coordinates once and then to each item's own, so each
            // item gets a starting point relative to itself.
            const auto inGrid = e.getEventRelativeTo (grid);

            for (auto* item : snapshot)
                item->startDragging (inGrid.getEventRelativeTo (item));
        }
    }
    else if (e.mods.isAltDown())
    {
        // Nothing changes yet: this only flags the notes. mouseDrag edits the values, and
        // endVelocityEdit clears the flags and reports to the listener.
        for (auto* item : snapshot)
        {
            if (auto* note = dynamic_cast<PianoGridNote*> (item))
            {
                note->velocityEditing = true;
                note->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
                note->toFront (true);
                note->repaint();
            }
        }
    }
}

void PianoGridNote::mouseDrag (const juce::MouseEvent& e)
{
    if (grid == nullptr)
        return;

    if (e.mods.isShiftDown() && e.mods.isLeftButtonDown())
    {
        // The gesture was fixed at the press, so a pointer that reaches the right edge during a
        // drag does not start a resize.
        if (resizing)
        {
            for (auto* note : selectedNotesOf (*grid))
                note->continueResizing (e);
        }
        else if (dragging)
        {
            // Converted through the grid, which stays put while the notes move one by one.
            const auto inGrid = e.getEventRelativeTo (grid);

            for (auto* item : grid->selection.getItemArray())
                item->continueDragging (inGrid.getEventRelativeTo (item));
        }

        return;
    }

    if (e.mods.isAltDown() && velocityEditing)
    {
        // Applied at every drag event: holding the pointer above the press keeps raising it.
        const int dy = e.getDistanceFromDragStartY();

        for (auto* note : selectedNotesOf (*grid))
        {
            // Screen y grows downwards, so moving up gives a negative dy and raises the velocity:
            // 50 pixels above the press adds 0.05 at each event.
            const float v = note->velocity + (float) dy / -1000.0f;

            if (v != note->velocity)
            {
                note->velocity = juce::jlimit (0.0f, 1.0f, v);
                note->repaint();
            }
        }
    }
}

void PianoGridNote::mouseUp (const juce::MouseEvent& e)
{
    if (grid == nullptr)
        return;

    // In a mouseUp JUCE still lists the button being released, so isLeftButtonDown and
    // isRightButtonDown tell here which button ended the press.
    const auto mods = e.mods;

    // A gesture ends with its button, also when its modifier key was let go first.
    if (mods.isLeftButtonDown() && (resizing || dragging))
    {
        endResizeOrDrag (e);
        return;
    }

    if (velocityEditing)
    {
        endVelocityEdit();
        return;
    }

    if (mods.isShiftDown() && mods.isLeftButtonDown())
    {
        repaint();
        grid->repaint();
        return;
    }

    if (mods.isAltDown())
    {
        if (mods.isRightButtonDown() && grid->showsRatchets && (attribute == Standard || attribute == Ratchet))
        {
            cycleRatchets();
            repaint();
            grid->repaint();
        }

        // Returns even when no ratchet was cycled, so a right-click with Alt held does not fall
        // through to the deletion in rightClicked.
        return;
    }

    if (mods.isRightButtonDown())
        rightClicked (mods);
}

void PianoGridNote::endResizeOrDrag (const juce::MouseEvent& e)
{
    if (resizing)
    {
        for (auto* note : selectedNotesOf (*grid))
        {
            note->resizing = false;
            note->repaint();
        }
    }
    else
    {
        const auto inGrid = e.getEventRelativeTo (grid);

        for (auto* item : grid->selection.getItemArray())
            item->endDragging (inGrid.getEventRelativeTo (item));
    }

    // Cleared here as well because this note may have left the selection meanwhile; a flag left
    // set would make the next Shift drag resume the old gesture.
    resizing = false;
    dragging = false;
    repaint();
    grid->repaint();
}

void PianoGridNote::endVelocityEdit()
{
    // Each edited note is reported itself, so the listener sends every note's velocity.
    for (auto* note : selectedNotesOf (*grid))
    {
        // Passes over notes that were selected but not flagged at the press.
        if (! note->velocityEditing)
            continue;

        note->velocityEditing = false;
        note->setMouseCursor (juce::MouseCursor::NormalCursor);
        note->repaint();

        if (grid->listener != nullptr)
            grid->listener->noteAttribute (Velocity, (int) note->velocity, note);
    }

    velocityEditing = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void PianoGridNote::rightClicked (juce::ModifierKeys mods)
{
    auto* listener = grid->listener;

    if (mods.isShiftDown())
    {
        if (listener != nullptr)
        {
            // The attribute is not touched here: the listener gets the request and changes the
            // note itself.
            if (attribute == Standard)
                listener->noteAttribute (Legato, 0, this);
            else if (attribute == Legato)
                listener->noteAttribute (Standard, 0, this);
        }

        return;
    }

    // Standard notes ask for a tie to start and TieEnd notes send TieEnd again; TieStart and
    // TieContinue notes send nothing.
    if (mods.isCommandDown())
    {
        if (attribute == Legato)
            return;

        if (listener != nullptr)
        {
            if (attribute == Standard)
                listener->noteAttribute (TieStart, 0, this);
            else if (attribute == TieEnd)
                listener->noteAttribute (TieEnd, 0, this);
        }

        repaint();
        grid->repaint();
        return;
    }

    // Has to stay the last statement, because it may delete this note. mouseUp likewise touches no
    // member after calling rightClicked.
    deleteWithTieRepair();
}

void PianoGridNote::cycleRatchets()
{
    // A ratchet belongs to a step: each step the selection touches (the clicked note's first)
    // advances once from the ratchet it has, every note starting there takes the new value, and
    // the listener hears once per step through a note of that step.
    juce::Array<PianoGridNote*> steps;
    auto selected = selectedNotesOf (*grid);

    if (selected.contains (this))
        steps.add (this);

    // Compares starts, so selected notes of one chord count once; otherwise a chord of two would
    // advance its ratchet twice.
    for (auto* note : selected)
    {
        bool seen = false;
        for (auto* s : steps)
            seen = seen || s->start == note->start;

        if (! seen)
            steps.add (note);
    }

    for (auto* note : steps)
    {
        // Each step advances from its own value: selected steps with ratchets 2 and 4 become 3 and
        // 1.
        const int newRatchet = nextRatchet (note->ratchet);
        grid->changeAllRatchet (note->start, newRatchet);

        for (auto* item : grid->items)
            if (auto* other = dynamic_cast<PianoGridNote*> (item); other != nullptr && other->start == note->start)
                other->repaint();

        if (grid->listener != nullptr)
            grid->listener->noteAttribute (Ratchet, newRatchet, note);
    }
}

void PianoGridNote::deleteWithTieRepair()
{
    auto* owner = grid;

    if (owner->listener == nullptr || ! owner->items.contains (this))
        return;

    const float noteStart = start;
    const int noteRow = row;
    const auto noteAttribute = attribute;

    // Passing false keeps this object alive, since findNote is still called on it below; the
    // delete comes at the end. Whether the listener agreed is read from the grid's items
    // afterwards.
    owner->removeNote (this, false);

    // Refused: the note and its neighbours stay exactly as they were.
    if (owner->items.contains (this))
    {
        repaint();
        return;
    }

    // The chain around the removed note is closed on both sides.
    if (noteAttribute == TieStart || noteAttribute == TieContinue)
        findNote (noteStart + 1.0f, noteRow, TieContinue, TieEnd, TieStart, Standard);

    // In a chain over steps 3 to 6, removing the TieContinue at 5 turns the TieEnd at 6 into
    // Standard above and the TieContinue at 4 into TieEnd here. If 4 is the TieStart, it has no
    // partner left and becomes Standard.
    if (noteAttribute == TieContinue || noteAttribute == TieEnd)
        findNote (noteStart - 1.0f, noteRow, TieStart, TieContinue, Standard, TieEnd);

    owner->repaint();
    delete this;
}

//==============================================================================
void PianoGridNote::paint (juce::Graphics& g)
{
    int colourId = MidiGrid::noteColourId;

    if (isTieAttribute (attribute))
        colourId = MidiGrid::tiedNoteColourId;
    else if (attribute == Legato)
        colourId = MidiGrid::legatoNoteColourId;

    auto colour = PianoGridColours::find (*this, colourId);

    if (dragging || resizing)
        colour = isSelected ? colour.darker (1.0f) : colour.brighter (0.4f);
    else if (isSelected)
        colour = colour.brighter (0.8f);

    // Quiet notes fade but stay visible.
    colour = colour.withAlpha (juce::jlimit (0.0f, 1.0f, velocity) * 0.7f + 0.3f);
    // The alpha is 0.3 at velocity 0, 0.65 at 0.5 and 1 at full velocity.
    g.setColour (colour);

    const int width = getWidth();
    const int height = getHeight();

    switch (attribute)
    {
        case Standard:
        case TieEnd:
        case Ratchet:
            g.fillRect (0, 1, width, height - 2);
            break;

        case TieStart:
        case TieContinue:
        case Legato:
        {
            // A shorter bar with an arrow into the next step.
            g.fillRect (0, 1, (int) ((float) width * 0.6f), height - 2);

            juce::Path arrow;
            arrow.addTriangle ((float) width * 0.6f, 1.0f,
                               (float) width, (float) height * 0.5f,
                               (float) width * 0.6f, (float) height - 2.0f);
            g.fillPath (arrow);
            break;
        }

        // Velocity is the action reported to the listener after a velocity edit. A note that
        // carried it as its attribute would get no bar, only its label.
        case Velocity:
        default:
            break;
    }

    const juce::Font font (12.0f);
    g.setColour (juce::Colours::black);
    g.setFont (font);

    // Truncated, not rounded: velocity 0.5 gives 63.5 and shows as 63.
    const auto velocityText = juce::String ((int) (juce::jlimit (0.0f, 1.0f, velocity) * 127.0f));
    const auto ratchetText = juce::String (ratchet);
    const bool showsRatchet = (attribute == Standard || attribute == Ratchet) && grid != nullptr && grid->showsRatchets;
    const auto areas = layOutLabels ({ 2, 0, width - 4, height }, font, velocityText, ratchetText, showsRatchet, ratchet > 1);

    if (! areas.velocity.isEmpty())
        g.drawText (velocityText, areas.velocity, juce::Justification::centredLeft, false);
    if (! areas.ratchet.isEmpty())
        g.drawText (ratchetText, areas.ratchet, juce::Justification::centredRight, false);
}

// Picks the labels by priority: both when they fit with the gap, else a ratchet above 1, else the
// velocity, else the ratchet. With widths of 14 and 7 both need 23 pixels; in 20 pixels ratchet 3
// shows alone, while ratchet 1 gives way to the velocity. In 10 pixels only the ratchet fits.
PianoGridNote::LabelAreas PianoGridNote::layOutLabels (juce::Rectangle<int> textArea, const juce::Font& font,
                                                       const juce::String& velocityText, const juce::String& ratchetText,
                                                       bool showsRatchet, bool ratchetMatters)
{
    constexpr int gap = 2;
    const int velocityWidth = (int) std::ceil (font.getStringWidthFloat (velocityText));
    const int ratchetWidth = (int) std::ceil (font.getStringWidthFloat (ratchetText));
    const int room = textArea.getWidth();

    // An area left unassigned stays empty, which tells paint() to skip that label; when nothing
    // fits, both do.
    LabelAreas areas;
    const auto velocityArea = [&] { return textArea.withWidth (velocityWidth); };
    const auto ratchetArea = [&] { return textArea.withTrimmedLeft (room - ratchetWidth); };

    // At a narrow gate the two labels ran into each other ("63" over "1"): each is drawn only where it fits.
    if (showsRatchet && velocityWidth + gap + ratchetWidth <= room)
    {
        areas.velocity = velocityArea();
        areas.ratchet = ratchetArea();
    }
    else if (showsRatchet && ratchetMatters && ratchetWidth <= room)
        areas.ratchet = ratchetArea();
    else if (velocityWidth <= room)
        areas.velocity = velocityArea();
    else if (showsRatchet && ratchetWidth <= room)
        areas.ratchet = ratchetArea();

    return areas;
}

} // namespace ferrocast::widgets
