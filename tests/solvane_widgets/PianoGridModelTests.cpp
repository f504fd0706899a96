/*
 * Exercises the note grid mostly through direct calls: adding, finding, moving, resizing, removing
 * and converting pixels to steps and rows. The tests share a fixture whose listener records what
 * the grid asks and gives preset answers, so they check both the resulting notes and the questions
 * asked on the way. Adding comes in two forms with different rules: one takes plain values, the
 * other takes a ready note and hands it to the grid on success. Deleting a selection goes through
 * a queue, which the tests either pump or step by hand.
 */
#include "GridTestSupport.h"
#include "TestHelpers.h"

#include <PianoRollComponent.h>

using namespace gridtest;

//==============================================================================
using PianoGridModel = GridFixture;

// The values form of addNote works without reporting noteAdded and without selecting the note. The
// listener is asked for admission when maxNotes is not negative: -1 skips the question even though
// the answer would be no, while 0 counts as a limit and leaves the decision to the listener.
TEST_F (PianoGridModel, DataFormAsksAdmissionOnlyWhileALimitIsSet)
{
    struct Case { int maxNotes; bool admit; bool expectAsked; bool expectAdded; };
    const Case cases[] = {
        { -1, false, false, true },
        { 0,  true,  true,  true },
        { 512, false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.maxNotes);
        grid.removeAllNotes (false);
        listener.calls.clear();
        grid.maxNotes = c.maxNotes;
        listener.answerCanBeAdded = c.admit;

        EXPECT_EQ (grid.addNote (3, 2.0f, 2, 1.0f, 0.5f, Legato), c.expectAdded);
        // The list has at most the admission question, so an added note is not announced to the
        // listener in this form.
        EXPECT_EQ (listener.names(), c.expectAsked ? std::vector<std::string> { "noteCanBeAdded" }
                                                   : std::vector<std::string> {});
        ASSERT_EQ (grid.getNumNotes(), c.expectAdded ? 1 : 0);
        EXPECT_EQ (grid.selection.getNumSelected(), 0);

        if (c.expectAdded)
        {
            auto* note = grid.getNoteAt (0);
            EXPECT_EQ (note->row, 3);
            EXPECT_EQ (note->ratchet, 2);
            EXPECT_EQ (note->attribute, Legato);
            // Steps start 52 pixels from the left and are 20 wide here, and rows are 16 high: step
            // 2 gives x 92, row 3 gives y 48, and a length of 1 gives a width of 20.
            EXPECT_EQ (note->getBounds(), juce::Rectangle<int> (52 + 40, 48, 20, 16));
            EXPECT_EQ (note->getParentComponent(), &grid);
        }
    }
}

TEST_F (PianoGridModel, NoteOnARowThatIsNotShownIsKeptAtATinyBox)
{
    // Row 130 lies beyond the 128 rows. The note is still stored, and its 1x1 box keeps it from
    // covering any real cell.
    auto* note = put (130, 3.0f);
    EXPECT_TRUE (contains (note));
    EXPECT_EQ (note->getBounds(), juce::Rectangle<int> (52, 0, 1, 1));

    // Row 10 is now the topmost row, so row 9 is hidden above it and row 11 is drawn one row down,
    // at y 16.
    grid.setRowsOffset (10);
    EXPECT_EQ (grid.getNoteRect (put (9, 0.0f)), juce::Rectangle<int> (52, 0, 1, 1));
    EXPECT_EQ (grid.getNoteRect (put (11, 0.0f)), juce::Rectangle<int> (52, 16, 20, 16));
}

TEST_F (PianoGridModel, MouseFormTakesTheRatchetOfTheLatestNoteOnItsStep)
{
    // Two notes share step 4, so the later one's ratchet of 3 must win over 2. The ratchet of 4
    // belongs to step 5 and must not be picked up.
    put (1, 4.0f, Standard, 1.0f, 2);
    put (2, 4.0f, Standard, 1.0f, 3);
    put (3, 5.0f, Standard, 1.0f, 4);

    auto* note = new PianoGridNote (&grid);
    note->initialize (7, 4.0f, 0.9f, 1.0f);

    ASSERT_TRUE (grid.addNote (note));
    EXPECT_EQ (note->ratchet, 3);
    // The arguments are row, start, length, velocity, ratchet and attribute. The ratchet is
    // already 3 here, so it is taken over before the listener hears of the note.
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteAdded", { 7, 4, 0.9f, 1, 3, 3 } } }));
    EXPECT_EQ (selected(), (std::vector<const PianoGridNote*> { note }));

    auto* lonely = new PianoGridNote (&grid);
    lonely->initialize (7, 9.0f, 1.0f, 1.0f);
    // A ratchet set beforehand does not survive: with no other note on step 9 it falls back to 1.
    lonely->ratchet = 4;
    ASSERT_TRUE (grid.addNote (lonely));
    EXPECT_EQ (lonely->ratchet, 1);
}

TEST_F (PianoGridModel, RefusedMouseFormLeavesTheNoteWithTheCaller)
{
    // There are three ways to be turned down. Unlike the values form, this one refuses outright
    // when there is no listener, even with no limit set.
    struct Case { const char* name; bool withListener; int maxNotes; bool admit; bool added; std::vector<std::string> asked; };
    const std::vector<Case> cases = {
        { "admission refused", true,  8,  false, true,  { "noteCanBeAdded" } },
        { "no listener",       false, -1, true,  true,  {} },
        { "addition refused",  true,  8,  true,  false, { "noteCanBeAdded", "noteAdded" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grid.listener = &listener;
        // Lifts the limit while the existing note is put in, because the first case leaves the
        // listener refusing admission.
        grid.maxNotes = -1;
        auto* existing = put (0, 0.0f);
        grid.selectNote (existing, true);

        listener.calls.clear();
        grid.listener = c.withListener ? &listener : nullptr;
        grid.maxNotes = c.maxNotes;
        listener.answerCanBeAdded = c.admit;
        listener.answerAdded = c.added;

        std::unique_ptr<PianoGridNote> note (new PianoGridNote (&grid));
        note->initialize (5, 1.0f, 1.0f, 1.0f);

        EXPECT_FALSE (grid.addNote (note.get()));
        EXPECT_FALSE (contains (note.get()));
        EXPECT_EQ (note->getParentComponent(), nullptr);
        EXPECT_EQ (listener.names(), c.asked);
        // A refused note must leave the selection as it was, although a successful add would have
        // selected the new note alone.
        EXPECT_EQ (selected(), (std::vector<const PianoGridNote*> { existing }));
        // The caller deletes it here; the grid must not hold on to it.
    }
}

TEST_F (PianoGridModel, ListenerLimitsNotesPerStepAndPerSequence)
{
    // As the sequencer pages do: eight notes per step, here twelve per sequence.
    grid.maxNotes = 12;
    // Runs before the note joins the grid, so it counts the notes already there: the eighth note
    // of a step sees 7 and passes, the ninth sees 8 and is refused.
    listener.canBeAdded = [this] (PianoGridNote* note)
    {
        return grid.getNoteLenAt (note->start) < 8 && grid.getNumNotes() < grid.maxNotes;
    };

    int added = 0;
    for (int row = 0; row < 10; ++row)
        added += grid.addNote (row, 0.0f, 1, 1.0f, 1.0f, Standard) ? 1 : 0;

    EXPECT_EQ (added, 8);
    EXPECT_EQ (grid.getNoteLenAt (0.0f), 8);

    // Eight notes are in already, so steps 1 to 4 bring the total to 12 and step 5 is refused.
    for (int step = 1; step <= 5; ++step)
    {
        auto* note = new PianoGridNote (&grid);
        note->initialize (0, (float) step, 1.0f, 1.0f);

        // After a refusal the note still belongs to the caller, so it has to be deleted here or it
        // would leak.
        if (! grid.addNote (note))
            delete note;
    }

    EXPECT_EQ (grid.getNumNotes(), 12);
    EXPECT_EQ (grid.getNoteLenAt (5.0f), 0);
}

TEST_F (PianoGridModel, QueriesCompareStartsExactlyAndSearchFromTheLatestNote)
{
    // A note is found from its start up to its end cut down to a whole step, both included. Start
    // 2 with length 0.9 ends at 2.9, which is cut to 2, so 2.5 misses; with length 1 the end is 3,
    // so 2.5 and 3.0 hit.
    auto* shortNote = put (10, 2.0f, Standard, 0.9f);
    auto* fullNote = put (11, 2.0f, Standard, 1.0f);
    auto* older = put (12, 4.0f, TieStart, 2.0f);
    auto* newer = put (12, 4.0f, Standard, 1.0f);
    put (13, 4.5f);

    struct Case { int row; float position; const PianoGridNote* expected; };
    const Case cases[] = {
        { 10, 2.0f, shortNote },
        { 10, 2.5f, nullptr },   // the end truncates to step 2
        { 11, 2.5f, fullNote },
        { 11, 3.0f, fullNote },  // both ends count
        { 11, 3.5f, nullptr },
        { 12, 5.0f, newer },     // the latest note wins
        { 12, 6.0f, older },
        { 14, 2.0f, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.row) + " @ " + std::to_string (c.position));
        EXPECT_EQ (grid.getNote (c.row, c.position), c.expected);
        EXPECT_EQ (grid.getNoteIndex (c.row, c.position), c.expected == nullptr ? -1 : grid.items.indexOf (const_cast<PianoGridNote*> (c.expected)));
    }

    // The 99 shows that getNotesAt appends to the vector and does not clear it. Indices 3 and 2
    // come in that order because the search runs from the latest note back, and the note at 4.5
    // does not count as step 4.
    std::vector<int> indices { 99 };
    grid.getNotesAt (4.0f, indices);
    EXPECT_EQ (indices, (std::vector<int> { 99, 3, 2 }));

    // The attribute narrows the search, so the older TieStart is found even though a newer note
    // sits on the same cell.
    EXPECT_EQ (grid.getNotesAt (4.0f, 12, TieStart), older);
    EXPECT_EQ (grid.getNotesAt (4.0f, 12, Legato), nullptr);
    EXPECT_EQ (grid.getNoteLenAt (4.0f), 2);
    EXPECT_EQ (grid.getNoteLenAt (2.0f), 2);
    EXPECT_EQ (grid.getNoteLenAt (4.25f), 0);
}

TEST_F (PianoGridModel, MoveAndResizeAskFirstAndClampToTheGrid)
{
    // The grid has 16 steps, so a note of length 2 can start at 14 at the latest, and a negative
    // start becomes 0.
    struct Case { const char* name; bool answer; int row; float start; float expectStart; int expectRow; };
    const Case moves[] = {
        { "before the start", true, 6, -3.0f, 0.0f, 6 },
        { "past the end", true, 7, 40.0f, 14.0f, 7 },
        { "refused", false, 7, 1.0f, 3.0f, 5 },
    };

    for (const auto& c : moves)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        auto* note = put (5, 3.0f, Legato, 2.0f, 2, 0.5f);
        listener.calls.clear();
        listener.answerMoved = c.answer;

        grid.moveNote (note, c.row, c.start);

        // The listener gets the old row and start followed by the requested ones, unclamped: it
        // sees -3 or 40 even though the note ends up at 0 or 14. The rest is length, velocity,
        // ratchet and attribute.
        EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteMoved", { 5, 3, (float) c.row, c.start, 2, 0.5f, 2, 2 } } }));
        EXPECT_EQ (note->start, c.expectStart);
        EXPECT_EQ (note->row, c.expectRow);
        EXPECT_EQ (note->getBounds(), grid.getNoteRect (note));
    }

    struct ResizeCase { const char* name; int snap; float requested; bool answer; float expected; };
    // With snapping on, the default length of 0.9 is the lower bound; with it off the bound is
    // 0.0001. A note starting at 3 can reach at most 13 steps, to the end at 16.
    const ResizeCase resizes[] = {
        { "below the default with snapping", 4, 0.2f, true, 0.9f },
        { "tiny without snapping", 0, 0.00001f, true, 0.0001f },
        { "past the end", 4, 30.0f, true, 13.0f },
        { "refused", 4, 5.0f, false, 1.0f },
    };

    grid.defaultNoteLength = 0.9f;

    for (const auto& c : resizes)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        grid.setSnapQuantize (c.snap);
        auto* note = put (5, 3.0f);
        listener.calls.clear();
        listener.answerResized = c.answer;

        grid.resizeNote (note, 3.0f, c.requested);

        // The listener hears the current length, not the requested one.
        EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteResized", { 5, 3, 1, 3 } } }));
        EXPECT_FLOAT_EQ (note->length, c.expected);
    }

    // Moves and resizes need a listener's consent, so without one the note keeps its row and
    // length.
    grid.listener = nullptr;
    auto* note = grid.getNoteAt (0);
    grid.moveNote (note, 1, 1.0f);
    grid.resizeNote (note, 3.0f, 4.0f);
    EXPECT_EQ (note->row, 5);
    EXPECT_EQ (note->length, 1.0f);
}

TEST_F (PianoGridModel, RemovingNotesAsksTheListener)
{
    auto* kept = put (1, 1.0f, TieEnd, 1.0f);
    auto* removed = put (2, 2.0f);
    grid.selectNote (kept, false);
    grid.selectNote (removed, false);

    // A refusal must leave both the note and its selection in place.
    listener.answerRemoved = false;
    grid.removeNote (kept, true);
    EXPECT_TRUE (contains (kept));
    EXPECT_TRUE (kept->isSelected);

    listener.answerRemoved = true;
    grid.removeNote (removed, true);
    EXPECT_FALSE (contains (removed));
    EXPECT_EQ (selected(), (std::vector<const PianoGridNote*> { kept }));
    // The arguments are row, start, length and attribute. The refused request is in the list too,
    // since the listener is asked before anything changes.
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteRemoved", { 1, 1, 1, 6 } }, { "noteRemoved", { 2, 2, 1, 3 } } }));

    // With no listener a single removal is refused, in contrast to deleting the whole selection.
    grid.listener = nullptr;
    grid.removeNote (kept, true);
    EXPECT_TRUE (contains (kept));

    // Without deleting it, the note leaves the grid entirely and is the caller's.
    grid.listener = &listener;
    grid.removeNote (kept, false);
    // Takes ownership at once, since the grid has let go of the note without deleting it.
    std::unique_ptr<PianoGridNote> owned (kept);
    EXPECT_FALSE (contains (kept));
    EXPECT_EQ (kept->getParentComponent(), nullptr);
    EXPECT_EQ (grid.selection.getNumSelected(), 0);
}

TEST_F (PianoGridModel, RemoveAllNotesTellsTheListenerOnlyWhenAsked)
{
    for (bool notify : { false, true })
    {
        put (1, 1.0f);
        grid.selectNote (put (2, 2.0f), true);
        listener.calls.clear();

        grid.removeAllNotes (notify);

        EXPECT_EQ (grid.getNumNotes(), 0);
        EXPECT_EQ (grid.selection.getNumSelected(), 0);
        // Clearing the grid is reported as one call for all notes, with no noteRemoved for the
        // single ones.
        EXPECT_EQ (listener.names(), notify ? std::vector<std::string> { "allNotesRemoved" } : std::vector<std::string> {});
    }
}

TEST_F (PianoGridModel, NoteLengthsByAttributeMask)
{
    auto* standard = put (1, 0.0f, Standard);
    auto* tieEnd = put (2, 0.0f, TieEnd);
    auto* legato = put (3, 0.0f, Legato);
    auto* tieStart = put (4, 0.0f, TieStart);

    // The mask has one bit per attribute value: 72 is 8 + 64, bits 3 and 6, which are Standard and
    // TieEnd. Legato is bit 2 and TieStart bit 4, so those two keep their length.
    grid.setAllNoteLength (0.5f, 72);
    EXPECT_EQ (standard->length, 0.5f);
    EXPECT_EQ (tieEnd->length, 0.5f);
    EXPECT_EQ (legato->length, 1.0f);
    EXPECT_EQ (tieStart->length, 1.0f);
    EXPECT_EQ (standard->getWidth(), 10);

    // A mask of 0 selects notes of every attribute, not none.
    grid.setAllNoteLength (2.0f, 0);
    for (auto* note : { standard, tieEnd, legato, tieStart })
    {
        EXPECT_EQ (note->length, 2.0f);
        EXPECT_EQ (note->getWidth(), 40);
    }
}

TEST_F (PianoGridModel, RatchetVelocityAndAttributeChanges)
{
    auto* a = put (1, 4.0f, Standard, 1.0f, 1);
    auto* b = put (9, 4.0f, Legato, 1.0f, 2);
    auto* other = put (1, 5.0f, Standard, 1.0f, 1);

    // Goes by step across rows, so the notes on rows 1 and 9 both change while the one on step 5
    // does not.
    grid.changeAllRatchet (4.0f, 3);
    EXPECT_EQ (a->ratchet, 3);
    EXPECT_EQ (b->ratchet, 3);
    EXPECT_EQ (other->ratchet, 1);

    grid.changeNoteRatchet (other, 4);
    EXPECT_EQ (other->ratchet, 4);
    EXPECT_EQ (a->ratchet, 3);

    grid.changeNoteVelocity (a, 1.7f);
    EXPECT_EQ (a->velocity, 1.0f);
    grid.changeNoteVelocity (a, -0.2f);
    EXPECT_EQ (a->velocity, 0.0f);

    struct Case { PianoNoteAttribute before; PianoNoteAttribute request; PianoNoteAttribute after; };
    // Asking for Standard works as a toggle: a Standard or TieEnd note becomes Legato and a Legato
    // note becomes Standard. A TieStart is taken by a Standard note but not by a Legato one, and
    // asking a Standard note for TieEnd changes nothing.
    const Case cases[] = {
        { Standard, TieStart, TieStart },
        { Legato, TieStart, Legato },
        { Legato, Standard, Standard },
        { Standard, Standard, Legato },
        { TieEnd, Standard, Legato },
        { Standard, TieEnd, Standard },
    };

    for (const auto& c : cases)
    {
        a->attribute = c.before;
        grid.setAttribute (a, c.request);
        EXPECT_EQ (a->attribute, c.after) << c.before << " asked " << c.request;
    }

    // These setters apply a change without asking or telling the listener, so a listener can call
    // them without being called back.
    EXPECT_TRUE (listener.calls.empty());
}

//==============================================================================
TEST_F (PianoGridModel, ManyNoteDeleteReturnsAtOnceAndReportsInOrder)
{
    std::vector<std::vector<float>> expected;

    for (int i = 0; i < 200; ++i)
    {
        // Row and step repeat after 128 notes, so 72 notes share a cell with an earlier one and
        // the removal has to go by note, not by position.
        auto* note = put (i % 128, (float) (i % 16));
        grid.selectNote (note, false);
    }

    // Copies the values before the delete, because the notes are gone when the reports are
    // compared. The selection's order is the order the reports must come in.
    for (auto* item : grid.selection)
    {
        auto* note = dynamic_cast<PianoGridNote*> (item);
        expected.push_back ({ (float) note->row, note->start, note->length, (float) note->attribute });
    }

    // The call returns without pacing the removals itself: one is gone, the rest wait in the queue
    // (counted, not timed, so a slow machine cannot fail it).
    grid.removalQueue.intervalMs = 1;
    grid.removeAllSelectedNotes();

    EXPECT_EQ (listener.calls.size(), 1u);   // the first goes at once, the rest are paced
    EXPECT_EQ (grid.getNumNotes(), 199);
    EXPECT_EQ (grid.removalQueue.getNumPending(), 199);

    // The remaining 199 removals need the message loop to run, so the test pumps it until the grid
    // is empty.
    ASSERT_TRUE (pumpUntil ([this] { return grid.getNumNotes() == 0; }, 60000));

    std::vector<std::vector<float>> reported;
    for (auto& call : listener.calls)
    {
        EXPECT_EQ (call.what, "noteRemoved");
        reported.push_back (call.args);
    }

    EXPECT_EQ (reported, expected);
    EXPECT_EQ (grid.selection.getNumSelected(), 0);
}

TEST_F (PianoGridModel, PacedDeleteKeepsRefusedNotesAndSkipsNotesGoneMeanwhile)
{
    auto* first = put (1, 0.0f);
    auto* refused = put (2, 1.0f);
    auto* goneMeanwhile = put (3, 2.0f);
    auto* last = put (4, 3.0f);

    for (auto* note : { first, refused, goneMeanwhile, last })
        grid.selectNote (note, false);

    // The answers are used up in order: the first note may go, the second is refused.
    listener.removeAnswers = { true, false };
    grid.removeAllSelectedNotes();
    EXPECT_FALSE (contains (first));

    // A second press of Delete while the queue runs queues nothing twice.
    grid.removeAllSelectedNotes();
    EXPECT_EQ (grid.removalQueue.getNumPending(), 3);

    // The queue is stepped by hand so the result does not depend on its interval. A refused
    // removal still counts as a step done, hence true.
    EXPECT_TRUE (grid.removalQueue.removeNext());
    EXPECT_TRUE (contains (refused));
    EXPECT_TRUE (refused->isSelected);

    // Deletes a note that is still waiting in the queue, which must then not touch it any more.
    grid.removeNote (goneMeanwhile, true);
    listener.calls.clear();

    // One call passes over the vanished note and removes the next one that still exists, so the
    // listener hears about the last note alone.
    EXPECT_TRUE (grid.removalQueue.removeNext());
    EXPECT_FALSE (contains (last));
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteRemoved", { 4, 3, 1, 3 } } }));
    EXPECT_FALSE (grid.removalQueue.removeNext());

    EXPECT_EQ (grid.getNumNotes(), 1);
    EXPECT_EQ (selected(), (std::vector<const PianoGridNote*> { refused }));
}

TEST_F (PianoGridModel, DeleteWithoutListenerRemovesAtOnce)
{
    // Deleting the selection needs no consent when there is no listener; it happens at once and
    // leaves nothing in the queue.
    grid.listener = nullptr;
    grid.selectNote (put (1, 0.0f), false);
    grid.selectNote (put (2, 0.0f), false);
    auto* unselected = put (3, 0.0f);

    grid.removeAllSelectedNotes();

    EXPECT_EQ (grid.getNumNotes(), 1);
    EXPECT_TRUE (contains (unselected));
    EXPECT_EQ (grid.removalQueue.getNumPending(), 0);
}

TEST_F (PianoGridModel, DeleteKeysUseTheFrameworkKeyCodes)
{
    struct Case { const char* name; juce::KeyPress key; bool consumed; bool deletes; };
    // Delete and backspace count just without modifiers. Other keys are reported as not consumed,
    // so they stay available to other handlers.
    const Case cases[] = {
        { "delete", juce::KeyPress (juce::KeyPress::deleteKey), true, true },
        { "backspace", juce::KeyPress (juce::KeyPress::backspaceKey), true, true },
        { "shift delete", juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, 0), false, false },
        { "command backspace", juce::KeyPress (juce::KeyPress::backspaceKey, juce::ModifierKeys::commandModifier, 0), false, false },
        { "letter", juce::KeyPress ('d'), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        // One selected note is enough: the first removal is immediate, so the count can be checked
        // without pumping messages.
        grid.selectNote (put (1, 0.0f), false);

        EXPECT_EQ (grid.keyPressed (c.key), c.consumed);
        EXPECT_EQ (grid.getNumNotes(), c.deletes ? 0 : 1);
    }
}

TEST_F (PianoGridModel, NoteDeletedByItsOwnerLeavesTheGrid)
{
    auto* note = put (1, 0.0f);
    grid.selectNote (note, true);
    // Deleting a note directly has to take it out of both the note list and the selection, or they
    // would keep a dangling pointer.
    delete note;

    EXPECT_EQ (grid.getNumNotes(), 0);
    EXPECT_EQ (grid.selection.getNumSelected(), 0);

    // A refused note its caller keeps may outlive the grid it was made for.
    std::unique_ptr<PianoGridNote> kept;
    {
        // This grid is given no listener, so addNote refuses and the note stays with the caller.
        // The grid dies at the end of the block, and the note's later destruction must not reach
        // back to it.
        PianoGrid shortLived;
        kept.reset (new PianoGridNote (&shortLived));
        EXPECT_FALSE (shortLived.addNote (kept.get()));
    }
    kept.reset();
}

//==============================================================================
TEST_F (PianoGridModel, PixelsToStepsAndRows)
{
    struct Case { int snap; int division; int barWidth; int x; int y; bool hit; int row; float start; };
    // A division of 1 makes a step the whole 80 pixel bar: x 100 is 48 pixels in, step 0, and 135
    // is 83 in, step 1. A division of 4 makes it 20 pixels, so 39 pixels is step 1, or step 0 when
    // snapping in units of two steps.
    const Case cases[] = {
        { 1, 1, 80, 100, 5, true, 0, 0.0f },
        { 1, 1, 80, 135, 5, true, 0, 1.0f },
        { 4, 4, 80, 52 + 39, 16, true, 1, 1.0f },
        { 2, 4, 80, 52 + 39, 31, true, 1, 0.0f },   // half-bar snap units of two steps
        { 2, 4, 80, 52 + 41, 31, true, 1, 2.0f },
        { 0, 4, 80, 52 + 30, 0, true, 0, 1.5f },    // no snapping keeps fractions
        { 4, 4, 80, 10, 0, true, 0, 0.0f },         // left of bar 1 clamps to 0
        { 4, 4, 80, 52 + 2000, 0, true, 0, 16.0f }, // past the end clamps to the step count
        { 4, 4, 80, 60, 128 * 16, false, 0, 0.0f }, // below the last row
        { 4, 4, 80, 60, -1, false, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.x) + ", " + std::to_string (c.y));
        grid.setSnapQuantize (c.snap);
        grid.setTimeDivision (c.division);
        grid.setBarWidth (c.barWidth);

        // Starts from impossible values to show that a miss also writes both outputs, setting them
        // to 0.
        int row = -5;
        float start = -5.0f;
        EXPECT_EQ (grid.getRowsColsByMousePosition (c.x, c.y, row, start), c.hit);
        EXPECT_EQ (row, c.row);
        EXPECT_FLOAT_EQ (start, c.start);
    }
}

TEST_F (PianoGridModel, RowsOffsetAndRowCountStayConsistent)
{
    grid.setRowsOffset (-4);
    EXPECT_EQ (grid.rowsOffset, 0);
    // The offset is held between 0 and the row count. Reducing the rows to 24 pulls it down to 24
    // as well, which leaves no row visible.
    grid.setRowsOffset (500);
    EXPECT_EQ (grid.rowsOffset, 128);
    grid.setNumRows (24);
    EXPECT_EQ (grid.rowsOffset, 24);
    EXPECT_EQ (grid.getVisibleRows(), 0);

    grid.setRowsOffset (20);
    int row = 0;
    float start = 0.0f;
    // y 50 is in the fourth shown row, index 3, so with an offset of 20 it is row 23, the last
    // one. At y 64 it would be row 24, which does not exist.
    EXPECT_TRUE (grid.getRowsColsByMousePosition (60, 3 * 16 + 2, row, start));
    EXPECT_EQ (row, 23);
    EXPECT_FALSE (grid.getRowsColsByMousePosition (60, 4 * 16, row, start));

    // Every remaining row fits into a tall grid.
    EXPECT_EQ (grid.getVisibleRows(), 4);

    grid.setRowsOffset (0);
    grid.setSize (grid.getWidth(), 100);
    const int visible = grid.getVisibleRows();
    EXPECT_GT (visible, 4);
    EXPECT_LT (visible, 10);

    // Degenerate rows must not hang the count.
    grid.setRowHeight (1);
    EXPECT_LE (grid.getVisibleRows(), 24);
}

TEST (PianoRollScrolling, CenterAndShowAtBeatScrollOnlyHorizontally)
{
    PianoRollComponent roll;
    auto& grid = *roll.grid;
    grid.setBarWidth (80);
    grid.setNumBars (16);
    // Lays the roll out for the new bar settings before anything is scrolled.
    roll.resized();

    roll.viewport->setViewPosition (0, 300);
    grid.showAtBeat (0);
    // Step 0 starts at x 52, so that becomes the left edge, and the vertical position of 300
    // stays.
    EXPECT_EQ (roll.viewport->getViewPosition(), juce::Point<int> (52, 300));

    grid.center();
    // The viewport cannot scroll further than the grid's width less the visible part, so the
    // expected position is capped there.
    const int maxX = grid.getWidth() - roll.viewport->getMaximumVisibleWidth();
    EXPECT_EQ (roll.viewport->getViewPosition(), juce::Point<int> (juce::jmin (1332, maxX), 300));

    // The key column follows the view so the keys stay visible.
    EXPECT_EQ (grid.rowBackground->getX(), roll.viewport->getViewPositionX());

    // A grid that sits in no viewport must take these calls too, with its key column staying at 0.
    PianoGrid detached;
    detached.center();
    detached.showAtBeat (3);
    detached.resized();
    EXPECT_EQ (detached.rowBackground->getX(), 0);
}
