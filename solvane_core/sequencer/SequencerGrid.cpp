/*
 * Connects one sequence's piano roll to the controller. The roll reports edits through the
 * listener methods, which refuse them by returning false or turn them into messages sent through
 * the page, followed by page.applyChanges(). Rows run from the highest pitch down, so they are
 * converted to note numbers before sending, and a start is cut to its whole step. Ties are built
 * here too, by changing a note and its neighbour on the next step together.
 */
#include "SequencerGrid.h"
#include "SequencerPage.h"

namespace Solvane
{
using namespace ferrocast::widgets;

namespace
{
    // For rows 0 to 127 this equals 127 - row: row 67 is note 60, and row 0 is note 127. The mask
    // keeps the result within seven bits.
    int noteOf (int row) { return (row ^ 127) & 0x7F; }
} // namespace

SequencerGrid::SequencerGrid (int sequenceIndex, SequencerPage& pageToUse) : sequence (sequenceIndex), page (pageToUse)
{
    tabBar = std::make_unique<SequencerTabBar> (page, *roll.grid, sequence);
    addAndMakeVisible (*tabBar);
    addAndMakeVisible (roll);

    auto& grid = *roll.grid;
    const auto& model = page.getModel();
    grid.maxNotes = SequencerMessages::maxNotesPerSequence;
    grid.setTimeDivision (1);
    grid.setSnapQuantize (1);
    grid.setNumBars (1);
    grid.setBarWidth (model.gridBarWidth);
    // From here on edits in the roll reach this object; the destructor takes the pointer back.
    grid.listener = this;
    grid.resizeEnabled = false;
    grid.showsRatchets = model.stepsHaveRatchet;
    grid.showIndicator (false);
    grid.setHeaderVisible (false);
    grid.setNumRows (128);
    grid.setRowsOffset (0);
    grid.setRowHeight (model.gridRowHeight);
    // The background keeps a row height of its own, which must match the grid's or its stripes
    // would drift away from the notes.
    if (grid.rowBackground != nullptr)
        grid.rowBackground->rowHeight = (float) model.gridRowHeight;
    grid.defaultNoteLength = insertedNoteLength;

    // Comes last because setting the size calls resized(), which already uses the tab bar and the
    // roll.
    setSize (600, 400);
}

SequencerGrid::~SequencerGrid()
{
    // The roll is a member and outlives this body, so it must not call back into a listener that
    // is being destroyed.
    roll.grid->listener = nullptr;
}

void SequencerGrid::init()
{
    roll.grid->removeAllNotes (true);
}

void SequencerGrid::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF605E5F));
}

// The tab bar takes the height it prefers at this width, at most the whole height; the roll gets
// the rest inside a 5-pixel margin. The jmax calls keep its size from going negative when little
// room is left. A scroll that was waiting for a real size is tried again at the end.
void SequencerGrid::resized()
{
    const auto b = getLocalBounds();
    const int h = juce::jmin (b.getHeight(), tabBar->getPreferredHeight (b.getWidth()));
    tabBar->setBounds (b.getX(), b.getY(), b.getWidth(), h);
    roll.setBounds (b.getX() + 5, b.getY() + h + 5, juce::jmax (b.getWidth() - 10, 0), juce::jmax (b.getHeight() - h - 10, 0));
    scrollToNotes();
}

// Only records a wish if the roll has no usable size yet; resized() then carries it out.
void SequencerGrid::showNotes()
{
    notesWanted = true;
    scrollToNotes();
}

void SequencerGrid::scrollToNotes()
{
    auto& grid = *roll.grid;
    auto& viewport = *roll.viewport;
    const int viewHeight = viewport.getViewHeight();

    // Without a visible height, or while the grid is still shorter than its rows, the position
    // would be clamped wrongly, so the request stays pending.
    if (! notesWanted || viewHeight <= 0 || grid.getHeight() < grid.numRows * grid.rowHeight)
        return;

    // Cleared so that later resizes leave the user's own scroll position alone.
    notesWanted = false;

    constexpr int middleCRow = 127 - 60;
    // With notes the search starts at numRows, below the last row, so that any real row replaces
    // it. An empty roll shows middle C, row 67.
    int highest = grid.getNumNotes() > 0 ? grid.numRows : middleCRow; // the highest note has the smallest row

    for (int i = 0; i < grid.getNumNotes(); ++i)
        if (auto* note = grid.getNoteAt (i))
            highest = juce::jmin (highest, note->row);

    // The highest note stands a little below the top: a page that scrolls in a viewport of its own may
    // show only the top of a tall roll.
    constexpr int rowsAbove = 2;
    // With row 67, no offset and rows 10 pixels high, y is (67 - 0 - 2) * 10 = 650; the clamp
    // below keeps it within the grid.
    const int y = (highest - grid.rowsOffset - rowsAbove) * grid.rowHeight;
    viewport.setViewPosition (viewport.getViewPositionX(), juce::jlimit (0, juce::jmax (0, grid.getHeight() - viewHeight), y));
}

//==============================================================================
void SequencerGrid::send (const juce::MidiMessage& message)
{
    page.send (message, {});
}

void SequencerGrid::sendAttribute (const PianoGridNote& note)
{
    send (page.getModel().messages.SeqNoteProp ((unsigned char) sequence, (unsigned char) (int) note.start,
                                                (unsigned char) noteOf (note.row), (unsigned char) note.attribute, false));
}

// Describes a note in full: the note itself first, then the attribute and velocity that refer to
// it by pitch and step. The ratchet message names no note, as it applies to the step.
void SequencerGrid::sendAddition (int step, int note, int attribute, int velocity, int ratchet)
{
    const auto& m = page.getModel().messages;
    const auto seq = (unsigned char) sequence;
    send (m.SeqAddNote ((unsigned char) note, (unsigned char) step, seq, false));
    send (m.SeqNoteProp (seq, (unsigned char) step, (unsigned char) note, (unsigned char) attribute, false));
    send (m.SeqAddVelocity ((unsigned char) note, (unsigned char) step, (unsigned char) velocity, seq, false));

    if (page.getModel().stepsHaveRatchet)
        send (m.SeqStepRatchet (seq, (unsigned char) step, (unsigned char) ratchet, false));
}

// Finds a note of this row on the step that start falls in, passing over other, so a note about to
// be added does not collide with itself. Returns null if there is none.
PianoGridNote* SequencerGrid::noteOnStep (int row, float start, const PianoGridNote* other) const
{
    auto& grid = *roll.grid;
    std::vector<int> indices;
    grid.getNotesAt ((float) (int) start, indices);

    for (int index : indices)
        if (auto* found = grid.getNoteAt (index); found != nullptr && found != other && found->row == row)
            return found;

    return nullptr;
}

// Checks the limits before a note is taken: notes on the step, one note per pitch, and notes in
// the sequence by the model's own maximum. It also changes the note, setting its length from the
// gate unless it is tied onward.
bool SequencerGrid::noteCanBeAdded (PianoGridNote* note)
{
    auto& grid = *roll.grid;

    if (grid.getNoteLenAt (note->start) >= SequencerMessages::maxNotesPerStep)
        return false;

    // The controller keeps one note per pitch on a step: a second would merge with the first there.
    if (noteOnStep (note->row, note->start, note) != nullptr)
        return false;

    if (grid.getNumNotes() >= page.getModel().maxNotesPerSequence)
        return false;

    // A note the controller takes is drawn as long as the gate, as a read of it would draw it.
    if (note->attribute != TieStart && note->attribute != TieContinue)
        note->length = page.noteLengthFor (sequence);

    return true;
}

// The length parameter is left unnamed because it is not sent; length follows from the gate or a
// tie.
bool SequencerGrid::noteAdded (int row, float start, float, float velocity, float ratchet, PianoNoteAttribute attribute)
{
    sendAddition ((int) start, noteOf (row), (int) attribute, SequencerMessages::velocityByte (velocity), (int) ratchet);
    page.applyChanges();
    return true;
}

bool SequencerGrid::noteRemoved (int row, float start, float, PianoNoteAttribute)
{
    // While this flag is set, notes leave the roll without a delete message going to the
    // controller.
    if (quietRemovals)
        return true;

    send (page.getModel().messages.SeqDeleteNote ((unsigned char) (int) start, (unsigned char) sequence,
                                                  (unsigned char) noteOf (row), false));
    page.applyChanges();
    return true;
}

// The controller gets a move as a delete and an addition. Both refusals come before the first
// message, so a refused move leaves it unchanged. The limit of eight is skipped within one step,
// so a note on a full step can still change pitch.
bool SequencerGrid::noteMoved (int oldRow, float oldStart, int newRow, float newStart, float, float velocity,
                               PianoNoteAttribute attribute, int ratchet)
{
    // A step holds at most eight notes: a ninth moved onto it would overrun the step's record.
    if ((int) newStart != (int) oldStart && roll.grid->getNoteLenAt ((float) (int) newStart) >= SequencerMessages::maxNotesPerStep)
        return false;

    // Nor onto a step that holds this pitch already (the moving note is still at its old place).
    if (auto* there = noteOnStep (newRow, newStart, nullptr); there != nullptr && ! (there->row == oldRow && (int) there->start == (int) oldStart))
        return false;

    // The delete must go first: after the addition it would erase a note dropped back on its old
    // place, and a pitch change on a full step would briefly make nine notes.
    send (page.getModel().messages.SeqDeleteNote ((unsigned char) (int) oldStart, (unsigned char) sequence,
                                                  (unsigned char) noteOf (oldRow), false));
    sendAddition ((int) newStart, noteOf (newRow), (int) attribute, SequencerMessages::velocityByte (velocity), ratchet);

    // The ratchet just sent is the target step's now: its notes show it. Notes still being dragged
    // are left alone, as each sends its own when it moves on.
    if (page.getModel().stepsHaveRatchet)
    {
        auto& grid = *roll.grid;
        std::vector<int> indices;
        grid.getNotesAt ((float) (int) newStart, indices);

        for (int index : indices)
            if (auto* other = grid.getNoteAt (index); other != nullptr && ! other->dragging && other->ratchet != ratchet)
            {
                other->ratchet = ratchet;
                other->repaint();
            }
    }

    page.applyChanges();
    return true;
}

// Refused because a note's length is not freely chosen here: it comes from the sequence's gate or
// from a tie.
bool SequencerGrid::noteResized (int, float, float, PianoNoteAttribute)
{
    return false;
}

// Ties a note to the next step on its row, using the note found there or adding one. Returns
// false, with the note's attribute as it was, if there is no next step or the new note is refused.
bool SequencerGrid::extendChain (PianoGridNote* note, bool fromTieStart)
{
    auto& grid = *roll.grid;

    // A note tied over into the next step is drawn over its whole step, as a read of the controller draws it.
    const auto drawTied = [&grid] (PianoGridNote* n)
    {
        if (n->attribute == TieStart || n->attribute == TieContinue)
        {
            n->length = 1.0f;
            n->setBounds (grid.getNoteRect (n));
        }
    };
    // The start is cut to its step first, so a note at 3.5 also continues on step 4.
    const float next = (float) ((int) note->start + 1);

    if ((int) next >= grid.getNumSteps())
        return false;

    const auto previous = note->attribute;

    if (auto* found = grid.getNote (note->row, next))
    {
        // A note already covers the next step on this row: it joins the chain instead of a second one.
        if (found->attribute == Legato || found->attribute == Standard)
            found->attribute = TieEnd;
        else if (found->attribute == TieStart)
            found->attribute = TieContinue;

        // An end that is extended becomes a middle: with TieStart on step 3 and TieEnd on step 4,
        // extending step 4 makes it TieContinue and leaves step 5 as the end.
        note->attribute = fromTieStart ? TieStart : (previous == TieEnd ? TieContinue : previous);
        drawTied (note);
        drawTied (found);
        note->repaint();
        found->repaint();
        page.repaint();
        sendAttribute (*note);
        sendAttribute (*found);
        page.applyChanges();
        return true;
    }

    auto* added = new PianoGridNote (&grid);
    added->initialize (note->row, next, page.noteLengthFor (sequence), 1.0f);
    added->attribute = TieEnd;

    note->attribute = fromTieStart ? TieStart : (previous == TieEnd ? TieContinue : previous);

    if (! grid.addNote (added))
    {
        // A refused note still belongs to this method, so it is deleted here and the attribute
        // changed above is put back.
        delete added;
        note->attribute = previous;
        return false;
    }

    drawTied (note);
    note->repaint();
    page.repaint();
    sendAttribute (*note);
    sendAttribute (*added);
    page.applyChanges();
    return true;
}

bool SequencerGrid::noteAttribute (PianoNoteAttribute action, int value, PianoGridNote* note)
{
    // The range check relies on the order of the enum, with Legato first and Velocity last among
    // the accepted actions.
    if (note == nullptr || action < Legato || action > Velocity)
        return false;

    const auto seq = (unsigned char) sequence;
    const auto step = (unsigned char) (int) note->start;
    const auto& m = page.getModel().messages;

    switch (action)
    {
        case Legato:
        case Standard:
            note->attribute = action;
            note->isSelected = false;
            note->repaint();
            page.repaint();
            sendAttribute (*note);
            page.applyChanges();
            return true;

        case TieStart:
            return extendChain (note, true);

        // A middle is not set directly; it results from extending a chain.
        case TieContinue:
            return false;

        case TieEnd:
            // A non-zero value sends the attribute the note already has; zero extends the chain by
            // a step.
            if (value != 0)
            {
                sendAttribute (*note);
                page.applyChanges();
                return true;
            }
            return extendChain (note, false);

        case Ratchet:
            if (! page.getModel().stepsHaveRatchet)
                return false;

            send (m.SeqStepRatchet (seq, step, (unsigned char) note->ratchet, false));
            // The message covers the whole step, so the roll is given the same ratchet for that
            // start.
            roll.grid->changeAllRatchet (note->start, note->ratchet);
            page.applyChanges();
            return true;

        case Velocity:
        {
            // The note shows the byte the controller keeps, as a fetch would read it back.
            const int velocity = SequencerMessages::velocityByte (note->velocity);
            // Rounds the shown velocity to a whole byte: 64 is kept as 64 / 127, about 0.504.
            note->velocity = (float) velocity / 127.0f;
            note->repaint();
            send (m.SeqAddVelocity ((unsigned char) noteOf (note->row), step, (unsigned char) velocity, seq, false));
            page.applyChanges();
            return true;
        }
    }

    return false;
}
} // namespace Solvane
