/*
 * Drives the grid and its notes with simulated mouse gestures and checks the outcome on the notes,
 * the selection and the listener's record. The button and the modifier choose the action: command
 * and left inserts, shift drags move or resize, alt drags edit velocity, and right clicks delete
 * or ask for attribute changes. Gestures on a note use that note's own coordinates, those on the
 * grid use the grid's. An edit generally goes to the listener, whose answer decides whether it
 * stands, and temporary drag state has to be cleared on release.
 */
#include "GridTestSupport.h"

using namespace gridtest;

namespace
{
    /** Point inside a note, in the note's own coordinates. */
    juce::Point<int> inside (const PianoGridNote& note, int x = 5)
    {
        return { x, note.getHeight() / 2 };
    }
}

using PianoGridMouse = GridFixture;

//==============================================================================
TEST_F (PianoGridMouse, CommandClickInsertsAnUnselectedNoteAtTheQuantisedStep)
{
    struct Case { int snap; int division; int barWidth; int x; float expectedStart; };
    // Steps begin at x 52. With 20 pixel steps, 65 pixels is 3.25 steps, which snapping cuts to 3
    // and no snapping keeps. With one step per 80 pixel bar, 48 pixels is step 0 and 83 is step 1.
    const Case cases[] = {
        { 1, 1, 80, 100, 0.0f },
        { 1, 1, 80, 135, 1.0f },
        { 4, 4, 80, 52 + 65, 3.0f },
        { 0, 4, 80, 52 + 65, 3.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        grid.removeAllNotes (false);
        grid.setSnapQuantize (c.snap);
        grid.setTimeDivision (c.division);
        grid.setBarWidth (c.barWidth);
        grid.defaultNoteLength = 0.9f;
        // A selected note far from the click shows that inserting clears the earlier selection.
        grid.selectNote (put (100, 0.0f), true);
        listener.calls.clear();

        // y is 3 * 16 + 4, four pixels into row 3.
        click (grid, { c.x, 3 * 16 + 4 }, command | left);

        ASSERT_EQ (grid.getNumNotes(), 2);
        auto* note = grid.getNoteAt (1);
        EXPECT_EQ (note->row, 3);
        EXPECT_FLOAT_EQ (note->start, c.expectedStart);
        EXPECT_FLOAT_EQ (note->length, 0.9f);
        EXPECT_FALSE (note->isSelected);
        EXPECT_EQ (grid.selection.getNumSelected(), 0);
        EXPECT_EQ (note->getBounds(), grid.getNoteRect (note));
        // The press adds the note and the release reports its length, so noteResized follows even
        // when the mouse did not move.
        EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteAdded", { 3, c.expectedStart, 0.9f, 1, 1, 3 } },
                                                        { "noteResized", { 3, c.expectedStart, 0.9f, 3 } } }));
        // The insert state must be gone after the release, otherwise a later drag would go on
        // stretching this note.
        EXPECT_EQ (grid.newNote, nullptr);
        EXPECT_EQ (grid.clickRow, -1);
    }
}

TEST_F (PianoGridMouse, RefusedOrMissedInsertLeavesNoNote)
{
    struct Case { const char* name; int maxNotes; bool admit; bool added; int y; std::vector<std::string> asked; };
    const std::vector<Case> cases = {
        { "addition refused", -1, true, false, 20, { "noteAdded" } },
        { "admission refused", 512, false, true, 20, { "noteCanBeAdded" } },
        { "below the last row", -1, true, true, 128 * 16 + 3, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        // Lifts the limit so that the preselected note can be put in whatever the previous case
        // left as the answer.
        grid.maxNotes = -1;
        grid.selectNote (put (100, 0.0f), true);
        listener.calls.clear();
        grid.maxNotes = c.maxNotes;
        listener.answerCanBeAdded = c.admit;
        listener.answerAdded = c.added;

        // The drag goes on after the failed press, and must neither create a note nor stretch one
        // that was not inserted.
        dragGesture (grid, { 60, c.y }, { { 120, c.y }, { 160, c.y } }, command | left);

        EXPECT_EQ (grid.getNumNotes(), 1);
        EXPECT_EQ (grid.selection.getNumSelected(), 0);
        EXPECT_EQ (listener.names(), c.asked);
    }
}

TEST_F (PianoGridMouse, StretchingTheInsertedNote)
{
    struct Case { const char* name; bool resizeEnabled; bool accept; float reported; float expected; };
    // The length follows the pointer during the drag: from step 2 to step 5 makes 3. The listener
    // hears of it on release, when the note already has that length, so a refusal does not shorten
    // it again.
    const Case cases[] = {
        { "accepted", true, true, 3.0f, 3.0f },
        { "refused keeps the stretched length", true, false, 3.0f, 3.0f },
        { "stretching off", false, true, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        listener.calls.clear();
        grid.resizeEnabled = c.resizeEnabled;
        listener.answerResized = c.accept;

        // Step 2 to step 5, passing a point left of the press that must change nothing.
        dragGesture (grid, cell (2, 3), { cell (1, 3), cell (5, 3), cell (5, 200) }, command | left);

        ASSERT_EQ (grid.getNumNotes(), 1);
        auto* note = grid.getNoteAt (0);
        EXPECT_EQ (listener.calls.back(), (Call { "noteResized", { 3, 2, c.reported, 3 } }));
        EXPECT_FLOAT_EQ (note->length, c.expected);
        EXPECT_EQ (note->getWidth(), (int) (c.expected * 20.0f));
    }
}

TEST_F (PianoGridMouse, ReleasingCommandFirstStillEndsTheInsert)
{
    // Sends the press and the release separately, since the modifiers have to differ between them.
    grid.mouseDown (mouseEvent (grid, cell (2, 3), mods (command | left), cell (2, 3)));
    ASSERT_NE (grid.newNote, nullptr);

    // Command is no longer held here, so the release has to be recognised by the pending insert
    // and not by the modifiers.
    grid.mouseUp (mouseEvent (grid, cell (2, 3), mods (left), cell (2, 3)));
    EXPECT_EQ (grid.newNote, nullptr);
    EXPECT_EQ (listener.names(), (std::vector<std::string> { "noteAdded", "noteResized" }));

    // A right click deleting the note later must not leave a dangling insert behind.
    click (*grid.getNoteAt (0), { 5, 5 }, right);
    grid.mouseDrag (mouseEvent (grid, cell (6, 3), mods (command | left), cell (2, 3), true));
    EXPECT_EQ (grid.getNumNotes(), 0);
}

//==============================================================================
TEST_F (PianoGridMouse, PressSelectsTheNoteAndItsTieChain)
{
    auto* plain = put (2, 0.0f);
    auto* start = put (7, 3.0f, TieStart);
    auto* middle = put (7, 4.0f, TieContinue);
    auto* end = put (7, 5.0f, TieEnd);
    auto* otherRow = put (9, 4.0f, TieContinue);
    // Step 2 holds no note on any row, and such a step ends the walk, so this tie is not reached.
    auto* before = put (7, 1.0f, TieEnd);       // two steps before the chain, past an empty step

    click (*plain, { 5, 5 }, left);
    EXPECT_EQ (selected(), (std::vector<const PianoGridNote*> { plain }));

    for (auto* pressed : { start, middle, end })
    {
        SCOPED_TRACE (pressed->start);
        grid.clearNotesSelection();
        click (*pressed, { 5, 5 }, left);

        auto chain = selected();
        // The order of the selection depends on which note was pressed, so both lists are sorted
        // before they are compared.
        std::sort (chain.begin(), chain.end());
        std::vector<const PianoGridNote*> expected { start, middle, end };
        std::sort (expected.begin(), expected.end());
        EXPECT_EQ (chain, expected);
        EXPECT_FALSE (otherRow->isSelected);
        EXPECT_FALSE (before->isSelected);
    }

    // Command adds the chain to what is selected; an already selected note keeps the selection.
    grid.selectNote (plain, true);
    click (*middle, { 5, 5 }, left | command);
    EXPECT_EQ (grid.selection.getNumSelected(), 4);
    // Narrowing to the pressed chain would leave three notes selected; four shows that pressing a
    // selected note keeps the others, which dragging several notes relies on.
    click (*end, { 5, 5 }, left);
    EXPECT_EQ (grid.selection.getNumSelected(), 4);
}

TEST_F (PianoGridMouse, TieChainWalkPassesOverOtherRowsAndPlainNotes)
{
    // Row 7: TieStart 2, a gap on this row at 3 and 4 filled on other rows, TieContinue 5, TieEnd 6.
    auto* start = put (7, 2.0f, TieStart);
    put (4, 3.0f);                              // plain note on another row
    put (7, 3.0f);                              // plain note on the chain's row
    put (11, 4.0f, TieContinue);                // a tie on another row
    auto* middle = put (7, 5.0f, TieContinue);
    auto* end = put (7, 6.0f, TieEnd);
    auto* past = put (7, 8.0f, TieEnd);         // after a step with no notes at all

    for (auto* pressed : { start, middle, end })
    {
        SCOPED_TRACE (pressed->start);
        grid.clearNotesSelection();
        click (*pressed, { 5, 5 }, left);

        auto chain = selected();
        std::sort (chain.begin(), chain.end());
        std::vector<const PianoGridNote*> expected { start, middle, end };
        std::sort (expected.begin(), expected.end());
        EXPECT_EQ (chain, expected);
        EXPECT_FALSE (past->isSelected);
    }
}

TEST_F (PianoGridMouse, TieChainWalkStopsOnlyAtTheFarEndOnItsRow)
{
    // Backward ends at a TieStart, forward at a TieEnd: a TieEnd met going back, or a
    // TieStart met going forward, is a tie of this row and is taken along.
    auto* firstStart = put (7, 1.0f, TieStart);
    auto* firstEnd = put (7, 2.0f, TieEnd);
    auto* secondStart = put (7, 3.0f, TieStart);
    auto* secondEnd = put (7, 4.0f, TieEnd);
    auto* earlier = put (7, 0.0f, TieEnd);

    // The pressed note's own attribute does not stop the walk. Going back from the TieStart at 3
    // takes the TieEnd at 2 and stops at the TieStart at 1, before reaching step 0. Going forward
    // stops at the TieEnd at 4.
    click (*secondStart, { 5, 5 }, left);
    EXPECT_TRUE (secondStart->isSelected && secondEnd->isSelected);
    EXPECT_TRUE (firstEnd->isSelected && firstStart->isSelected);
    EXPECT_FALSE (earlier->isSelected);

    grid.clearNotesSelection();
    // Forward from the TieEnd at 2, the TieStart at 3 is taken and the TieEnd at 4 stops the walk,
    // so the same four notes are selected.
    click (*firstEnd, { 5, 5 }, left);
    EXPECT_TRUE (firstStart->isSelected && secondStart->isSelected && secondEnd->isSelected);
    EXPECT_FALSE (earlier->isSelected);
}

TEST_F (PianoGridMouse, ShiftDragMovesTheSelectionAfterItWasSelected)
{
    auto* note = put (3, 2.0f, Legato, 1.0f, 2, 0.5f);
    const auto press = inside (*note);

    // The first press only selects.
    dragGesture (*note, press, { press + juce::Point<int> (40, 16) }, shift | left);
    EXPECT_TRUE (note->isSelected);
    EXPECT_TRUE (listener.calls.empty());
    EXPECT_EQ (note->start, 2.0f);

    // The same gesture now finds the note selected and moves it: 40 pixels are two steps and 16
    // pixels one row, so step 2 on row 3 becomes step 4 on row 4.
    dragGesture (*note, press, { press + juce::Point<int> (40, 16) }, shift | left);
    // The old row and start come first, then the new ones, followed by length, velocity, ratchet
    // and attribute.
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteMoved", { 3, 2, 4, 4, 1, 0.5f, 2, 2 } } }));
    EXPECT_EQ (note->start, 4.0f);
    EXPECT_EQ (note->row, 4);
    EXPECT_EQ (note->getBounds(), grid.getNoteRect (note));
    EXPECT_FALSE (note->dragging);
}

TEST_F (PianoGridMouse, DraggedNotesSnapAndStayInsideTheGrid)
{
    struct Case { const char* name; bool accept; juce::Point<int> by; float expectStart; int expectRow; size_t calls; };
    // A drag off the rows or within the same step is dropped without asking the listener. One past
    // either end is asked about and then clamped: a note of length 2 in 16 steps stops at 14.
    const Case cases[] = {
        { "refused", false, { 40, 16 }, 2.0f, 3, 1 },
        { "off the rows", true, { 0, -500 }, 2.0f, 3, 0 },
        { "past the end", true, { 2000, 0 }, 14.0f, 3, 1 },
        { "before the start", true, { -300, 0 }, 0.0f, 3, 1 },
        { "inside one step", true, { 9, 3 }, 2.0f, 3, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        auto* note = put (3, 2.0f, Standard, 2.0f);
        grid.selectNote (note, true);
        listener.calls.clear();
        listener.answerMoved = c.accept;

        dragGesture (*note, inside (*note), { inside (*note) + c.by }, shift | left);

        EXPECT_EQ (listener.calls.size(), c.calls);
        EXPECT_EQ (note->start, c.expectStart);
        EXPECT_EQ (note->row, c.expectRow);
        // Whatever the outcome, the drawn box must match the stored row and start again, also
        // after a refused or dropped drag.
        EXPECT_EQ (note->getBounds(), grid.getNoteRect (note));
    }
}

TEST_F (PianoGridMouse, AllSelectedNotesMoveTogether)
{
    auto* a = put (3, 2.0f);
    auto* b = put (6, 5.0f);
    grid.selectNote (a, true);
    grid.selectNote (b, false);

    // 20 pixels right and 32 down is one step and two rows, applied to both notes although just
    // one is dragged. The listener is asked once per note.
    dragGesture (*a, inside (*a), { inside (*a) + juce::Point<int> (20, 32) }, shift | left);

    EXPECT_EQ (listener.names(), (std::vector<std::string> { "noteMoved", "noteMoved" }));
    EXPECT_EQ (std::make_pair (a->row, a->start), std::make_pair (5, 3.0f));
    EXPECT_EQ (std::make_pair (b->row, b->start), std::make_pair (8, 6.0f));
    EXPECT_FALSE (a->dragging || b->dragging);
}

TEST_F (PianoGridMouse, ShiftDragAtTheRightEdgeResizes)
{
    for (bool accept : { true, false })
    {
        SCOPED_TRACE (accept);
        grid.removeAllNotes (false);
        auto* note = put (3, 2.0f, Standard, 2.0f);
        grid.selectNote (note, true);
        listener.calls.clear();
        listener.answerResized = accept;
        grid.resizeEnabled = false; // the listener decides, not the cursor flag

        // The last pixel column of the note counts as its resize edge.
        const juce::Point<int> edge (note->getWidth() - 1, 5);
        // The pointer ends at 39 + 40 = 79 pixels from the note's left, which is 3.95 steps, so
        // snapping cuts the new length to 3 and not 4.
        dragGesture (*note, edge, { edge + juce::Point<int> (40, 0) }, shift | left);

        // The listener hears the length from before the drag, 2, as with a direct call to
        // resizeNote.
        EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteResized", { 3, 2, 2, 3 } } }));
        // A refusal puts the old length and width back, unlike the stretching of a freshly
        // inserted note.
        EXPECT_EQ (note->length, accept ? 3.0f : 2.0f);
        EXPECT_EQ (note->getWidth(), accept ? 60 : 40);
        EXPECT_FALSE (note->resizing);
    }
}

TEST_F (PianoGridMouse, AltDragEditsVelocityAndReportsEachNote)
{
    auto* a = put (3, 2.0f, Standard, 1.0f, 1, 0.5f);
    auto* b = put (4, 6.0f, Standard, 1.0f, 1, 0.2f);
    grid.selectNote (a, true);
    grid.selectNote (b, false);

    // Ten pixels above the press adds 0.01 at every drag event.
    const auto press = inside (*a);
    // The offset is measured from the press, so repeating the same point adds 0.01 again each
    // time: three events raise both velocities by 0.03.
    dragGesture (*a, press, { press.translated (0, -10), press.translated (0, -10), press.translated (0, -10) }, alt | left);

    EXPECT_NEAR (a->velocity, 0.53f, 1e-5f);
    EXPECT_NEAR (b->velocity, 0.23f, 1e-5f);
    EXPECT_FALSE (a->velocityEditing || b->velocityEditing);
    // Reported once per selected note and not once per drag event. The call carries the note, from
    // which the new velocity can be read.
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteAttribute", { 8, 0 }, a }, { "noteAttribute", { 8, 0 }, b } }));

    // Far down the velocity stops at zero.
    listener.calls.clear();
    // 900 pixels down would take off 0.9, more than either note has left, so both stop at 0.
    dragGesture (*a, press, { press.translated (0, 900) }, alt | left);
    EXPECT_EQ (a->velocity, 0.0f);
    EXPECT_EQ (b->velocity, 0.0f);
}

TEST_F (PianoGridMouse, AltRightClickCyclesTheRatchetOfEveryStepOfTheSelectionOnce)
{
    auto* note = put (3, 2.0f, Standard, 1.0f, 1);
    std::vector<float> reported;

    for (int i = 0; i < 5; ++i)
    {
        listener.calls.clear();
        click (*note, { 5, 5 }, alt | right);
        ASSERT_EQ (listener.calls.size(), 1u);
        EXPECT_EQ (listener.calls[0].what, "noteAttribute");
        EXPECT_EQ (listener.calls[0].note, note);
        EXPECT_EQ (listener.calls[0].args[0], (float) Ratchet);
        reported.push_back (listener.calls[0].args[1]);
    }

    // The ratchet runs from 1 to 4 and then wraps to 1, so five clicks starting at 1 end at 2.
    EXPECT_EQ (reported, (std::vector<float> { 2, 3, 4, 1, 2 }));

    // A ratchet belongs to a step: each step of the selection advances once, the clicked note's
    // first, every note starting there takes it, and each step is reported once through a note of it.
    auto* sameStep = put (5, 2.0f, Standard, 1.0f, 2);
    auto* otherStep = put (5, 7.0f, Standard, 1.0f, 4);
    auto* unselectedOnOtherStep = put (9, 7.0f, Standard, 1.0f, 4);
    grid.selectNote (note, true);
    grid.selectNote (sameStep, false);
    grid.selectNote (otherStep, false);
    listener.calls.clear();

    // Step 2 goes from 2 to 3 and step 7 wraps from 4 to 1. The unselected note on step 7 follows,
    // because it shares the step with a selected one.
    click (*note, { 5, 5 }, alt | right);
    EXPECT_EQ (note->ratchet, 3);
    EXPECT_EQ (sameStep->ratchet, 3);
    EXPECT_EQ (otherStep->ratchet, 1);
    EXPECT_EQ (unselectedOnOtherStep->ratchet, 1);
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteAttribute", { 7, 3 }, note },
                                                    { "noteAttribute", { 7, 1 }, otherStep } }));

    // Clicking another selected note reports its step first.
    listener.calls.clear();
    click (*otherStep, { 5, 5 }, alt | right);
    EXPECT_EQ (note->ratchet, 4);
    EXPECT_EQ (otherStep->ratchet, 2);
    EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteAttribute", { 7, 2 }, otherStep },
                                                    { "noteAttribute", { 7, 4 }, note } }));

    // Only a plain note's click cycles.
    auto* legato = put (8, 9.0f, Legato, 1.0f, 1);
    listener.calls.clear();
    click (*legato, { 5, 5 }, alt | right);
    EXPECT_EQ (legato->ratchet, 1);
    EXPECT_TRUE (listener.calls.empty());
}

TEST_F (PianoGridMouse, RightClickRequestsLegatoAndTies)
{
    struct Case { PianoNoteAttribute attribute; int flags; std::vector<Call> expected; };
    // The first argument of the expected call is the attribute asked for: 2 is Legato, 3 Standard,
    // 4 TieStart and 6 TieEnd. Shift swaps Legato and Standard, while command asks for a tie on a
    // Standard or TieEnd note. The other combinations do nothing, and in particular do not delete
    // the note.
    const Case cases[] = {
        { Standard, shift | right, { { "noteAttribute", { 2, 0 } } } },
        { Legato, shift | right, { { "noteAttribute", { 3, 0 } } } },
        { TieStart, shift | right, {} },
        { Standard, command | right, { { "noteAttribute", { 4, 0 } } } },
        { TieEnd, command | right, { { "noteAttribute", { 6, 0 } } } },
        { Legato, command | right, {} },
        { TieContinue, command | right, {} },
        { TieStart, command | right, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.attribute) + " / " + std::to_string (c.flags));
        grid.removeAllNotes (false);
        auto* note = put (3, 2.0f, c.attribute);
        listener.calls.clear();

        click (*note, { 5, 5 }, c.flags);

        auto expected = c.expected;
        // The note does not exist when the table is written, so its pointer is filled in here.
        for (auto& call : expected)
            call.note = note;

        EXPECT_EQ (listener.calls, expected);
        EXPECT_TRUE (contains (note));
        EXPECT_EQ (note->attribute, c.attribute); // the listener changes attributes, not the grid
    }

    // Without a listener nobody can take the request, and the click must not fall through to
    // deleting the note.
    grid.listener = nullptr;
    auto* note = grid.getNoteAt (0);
    click (*note, { 5, 5 }, shift | right);
    click (*note, { 5, 5 }, command | right);
    EXPECT_TRUE (contains (note));
}

TEST_F (PianoGridMouse, RightClickDeletesAndClosesTheTieChain)
{
    struct Case
    {
        const char* name;
        int clicked;
        bool accept;
        std::vector<PianoNoteAttribute> after;   // of the chain's notes that remain, in step order
    };

    const Case cases[] = {
        { "middle", 1, true, { Standard, Standard } },
        { "start", 0, true, { TieStart, TieEnd } },
        { "end", 2, true, { TieStart, TieEnd } },
        { "refused", 1, false, { TieStart, TieContinue, TieEnd } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        grid.removeAllNotes (false);
        // This chain ends directly before the tested one on the same row, so the repair must stop
        // at the boundary and not run on into it.
        put (7, 0.0f, TieStart);
        put (7, 1.0f, TieContinue);
        put (7, 2.0f, TieEnd);
        PianoGridNote* chain[] = { put (7, 3.0f, TieStart), put (7, 4.0f, TieContinue), put (7, 5.0f, TieEnd) };
        auto* otherRow = put (8, 4.0f, TieEnd);
        listener.calls.clear();
        listener.answerRemoved = c.accept;

        auto* victim = chain[c.clicked];
        // Copied before the click, because an accepted delete destroys the note.
        const float victimStart = victim->start;
        click (*victim, { 5, 5 }, right);

        // The three tie attributes are consecutive values, so TieStart + clicked is the attribute
        // of the note at that place in the chain.
        EXPECT_EQ (listener.calls, (std::vector<Call> { { "noteRemoved", { 7, victimStart, 1, (float) (TieStart + c.clicked) } } }));

        std::vector<PianoNoteAttribute> after;
        // After an accepted delete the victim's pointer is dangling: it is compared here but must
        // not be dereferenced.
        for (auto* note : chain)
            if ((c.accept && note == victim) == false)
                after.push_back (note->attribute);

        EXPECT_EQ (after, c.after);
        EXPECT_EQ (grid.getNumNotes(), c.accept ? 6 : 7);
        EXPECT_EQ (otherRow->attribute, TieEnd);
        EXPECT_EQ (grid.getNoteAt (2)->attribute, TieEnd);   // the earlier chain is untouched
    }
}

TEST_F (PianoGridMouse, RightClickDeletesOnlyTheClickedNoteOfASelection)
{
    auto* first = put (7, 0.0f, TieStart);
    auto* second = put (7, 1.0f, TieEnd);
    auto* clicked = put (9, 5.0f);
    grid.selectNote (first, true);
    grid.selectNote (second, false);
    grid.selectNote (clicked, false);

    // The right click does not act on the whole selection, so the other two selected notes stay,
    // with their ties unchanged.
    click (*clicked, { 5, 5 }, right);

    EXPECT_EQ (grid.getNumNotes(), 2);
    EXPECT_EQ (first->attribute, TieStart);
    EXPECT_EQ (second->attribute, TieEnd);

    // Without a listener nothing may be deleted.
    grid.listener = nullptr;
    click (*first, { 5, 5 }, right);
    EXPECT_EQ (grid.getNumNotes(), 2);
}

TEST_F (PianoGridMouse, CursorShowsWhatAPressWouldDo)
{
    auto* note = put (3, 2.0f, Standard, 2.0f);
    const juce::Point<int> edge (note->getWidth() - 1, 5);

    note->mouseMove (mouseEvent (*note, { 5, 5 }, mods (0), { 5, 5 }));
    EXPECT_EQ (note->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));

    note->mouseMove (mouseEvent (*note, edge, mods (0), edge));
    EXPECT_EQ (note->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));

    // Turning resizing off affects the cursor; a shift drag at the edge still resizes if the
    // listener agrees.
    grid.resizeEnabled = false;
    // Moves back inside first so the resize cursor from the previous step is replaced, and the
    // move to the edge then has to leave the hand in place.
    note->mouseMove (mouseEvent (*note, { 5, 5 }, mods (0), { 5, 5 }));
    note->mouseMove (mouseEvent (*note, edge, mods (0), edge));
    EXPECT_EQ (note->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
}
