/*
 * Drives the sequencer page against a simulated Wren, in both directions: what an edit sends, and
 * what reports, reads and files do to the grids. An edit made on a grid, tab bar or button travels
 * to the simulator, which records the sequence writes and keeps the resulting steps for
 * comparison. Writes arrive some time after the edit, so messages have to be pumped before a
 * check, and a setup edit's writes have to be drained before the edit under test. Grid rows run
 * against note numbers, note = 127 - row, so row 67 is note 60. Sequences count from 0 in the
 * calls and on the wire.
 */
#include "WrenSimFixture.h"
#include "PianoGrid.h"
#include "PianoGridNote.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "project/ProjectFile.h"

#include <algorithm>
#include <functional>
#include <tuple>

using namespace Solvane;
using namespace ferrocast::widgets;

namespace
{
using Write = std::vector<uint8_t>;
using Writes = std::vector<Write>;

// The Wren's sequence messages as the controller takes them: command, then the payload.
constexpr uint8_t addNote = 0x68, velocity = 0x69, deleteNote = 0x6A, length = 0x6B, swing = 0x6C, gate = 0x6D,
                  noteProp = 0x6E, information = 0x6F, step = 0x71, erase = 0x73, ratchet = 0x58;

// Adds a full-velocity note through the grid's own addNote, which sends four messages for it.
// SequencerPage::addNote, used elsewhere to fill grids, sends none. A refused note still belongs
// to this function, so it is deleted here and null is returned.
PianoGridNote* insertWithMouse (PianoGrid& grid, int row, int stepIndex)
{
    auto* note = new PianoGridNote (&grid);
    note->initialize (row, (float) stepIndex, 0.9f, 1.0f);
    if (grid.addNote (note))
        return note;
    delete note;
    return nullptr;
}

// Builds the write of a whole step: command, sequence, step and ratchet, then eight notes, eight
// velocities and eight attributes. Parts that are shorter are filled up with 0, so the result is 4
// + 24 = 28 bytes however many notes are given.
Write stepWrite (uint8_t seq, uint8_t stepIndex, uint8_t ratchetCount, std::vector<uint8_t> notes = {}, std::vector<uint8_t> velocities = {},
                 std::vector<uint8_t> attributes = {})
{
    Write w { step, seq, stepIndex, ratchetCount };
    for (auto* part : { &notes, &velocities, &attributes })
    {
        // The vectors were taken by value, so filling them up leaves the caller's data as it was.
        part->resize (8, 0);
        w.insert (w.end(), part->begin(), part->end());
    }
    return w;
}
} // namespace

class WrenSequencerTest : public WrenSimFixture
{
protected:
    void SetUp() override
    {
        // The base connects the simulator and hub first; then answers and boxes left from before
        // are dropped, so that none of them counts in this test.
        WrenSimFixture::SetUp();
        ScriptedPrompts::current().reset();
    }

    /** Connects with short sequences (the read stays quick) and shows the sequencer page. */
    void connectWithLengths (uint8_t sequenceLength)
    {
        // The lengths have to be in place before the sync, which reads them. Clearing the writes
        // comes last, after the page change has settled, so that a test's record starts with its
        // own edits.
        sim->setAllSequenceLengths (sequenceLength);
        ASSERT_TRUE (connectAndSync());
        hub->changeDevicePage (1);
        settleAll();
        sim->clearSequenceWrites();
    }

    SequencerPage& sequencer() { return imp().getSequencerPage(); }
    PianoGrid& grid (int seq) { return sequencer().getGrid (seq); }
    SequencerTabBar& bar (int seq) { return sequencer().getSequence (seq).getTabBar(); }

    /** The sequence writes the controller got, once count of them have arrived (or the budget ran out), and with
        them anything more the edit sent: all that was on its way has arrived. */
    Writes writesAfter (size_t count, int timeoutMs = 10000)
    {
        // The result of the wait is left alone: when too few writes arrive, the caller's
        // comparison shows which are missing. With a count of 0 the wait ends at once, and
        // settleAll alone brings in any write that should not have been sent.
        pumpUntil ([&] { return sim->getSequenceWrites().size() >= count; }, timeoutMs);
        settleAll();
        return sim->getSequenceWrites();
    }

    /** Waits for the writes an edit sends, then forgets them: none of them arrives after. */
    void drain (size_t count)
    {
        // Settling comes between the wait and the clearing; without it a write beyond the expected
        // count could arrive later and be taken for part of the next edit.
        EXPECT_TRUE (pumpUntil ([&] { return sim->getSequenceWrites().size() >= count; })) << sim->getSequenceWrites().size() << " of " << count;
        settleAll();
        sim->clearSequenceWrites();
    }

    // The first byte is the command, which makeMessage takes apart from the payload.
    bool sendStep (const Write& w) { return sim->send (SimWren::makeMessage (w[0], Write (w.begin() + 1, w.end()))); }

    // The note's length is left out: a step on the wire does not carry it, and a read derives it
    // from the gate instead.
    std::vector<std::array<float, 5>> notesOf (int seq) // row, start, velocity, attribute, ratchet
    {
        std::vector<std::array<float, 5>> notes;
        for (int i = 0; i < grid (seq).getNumNotes(); ++i)
            if (auto* n = grid (seq).getNoteAt (i))
                notes.push_back ({ (float) n->row, n->start, n->velocity, (float) n->attribute, (float) n->ratchet });
        return notes;
    }
};

//==============================================================================
TEST_F (WrenSequencerTest, TabBarEditsReachTheControllerAndReportedValuesSendNothing)
{
    connectWithLengths (4);
    ASSERT_EQ (hub->getShownPage(), &sequencer());

    bar (2).getLengthSlider().setValue (16, juce::sendNotificationSync);
    EXPECT_EQ (grid (2).getNumSteps(), 16);
    // The gate goes out as the number in the item's text, 50 for "50%", not as the item's index.
    bar (2).getGateCombo().setSelectedItemIndex (2, juce::sendNotificationSync); // "50%"
    bar (2).getSwingSlider().setValue (60, juce::sendNotificationSync);

    // The comparison covers the order too: the writes arrive in the order the widgets were
    // changed.
    EXPECT_EQ (writesAfter (3), (Writes { { length, 2, 16 }, { gate, 2, 50 }, { swing, 2, 60 } }));
    EXPECT_EQ (sim->getSequence (2).length, 16);
    EXPECT_EQ (sim->getSequence (2).gate, 50);

    // The controller's own changes are shown and not sent back; an unchanged length leaves the
    // next edit on any tab free to go out.
    sim->clearSequenceWrites();
    ASSERT_TRUE (sim->reportSetting (length, 5, 12));
    ASSERT_TRUE (sim->reportSetting (length, 5, 12));
    ASSERT_TRUE (sim->reportSetting (gate, 5, 75));
    ASSERT_TRUE (sim->reportSetting (swing, 5, 70));
    // Swing was reported last, so the gate reported before it has been taken in by the time the
    // swing shows.
    ASSERT_TRUE (pumpUntil ([&] { return grid (5).getNumSteps() == 12 && (double) sequencer().getCurrentValue (swing, 5) == 70.0; }));
    EXPECT_EQ (sequencer().getCurrentValue (gate, 5).toString(), "75%");
    // There is no event to wait for when nothing should be sent, so an unwanted echo is given 50
    // ms to turn up.
    pumpMessages (50);
    EXPECT_TRUE (sim->getSequenceWrites().empty());

    bar (0).getGateCombo().setSelectedItemIndex (1, juce::sendNotificationSync); // "25%"
    EXPECT_EQ (writesAfter (1), (Writes { { gate, 0, 25 } }));

    // A note the controller adds: full velocity, the step's ratchet, the gate's length; its
    // deletion removes it; neither goes back.
    ASSERT_TRUE (sequencer().addNote (3, 70, 2.0f, 3, 0.9f, 0.5f, Standard));
    sim->clearSequenceWrites();
    ASSERT_TRUE (sim->reportNoteAdded (3, 2, 64));
    // The report names note 64, which is row 127 - 64 = 63.
    ASSERT_TRUE (pumpUntil ([&] { return grid (3).getNote (63, 2.0f) != nullptr; }));
    const auto* added = grid (3).getNote (63, 2.0f);
    EXPECT_EQ (added->velocity, 1.0f);
    EXPECT_EQ (added->ratchet, 3);
    EXPECT_FLOAT_EQ (added->length, 0.9f);

    ASSERT_TRUE (sim->reportNoteDeleted (3, 2, 64));
    // The one note left is the one placed on row 70 before the report.
    ASSERT_TRUE (pumpUntil ([&] { return grid (3).getNumNotes() == 1; }));
    pumpMessages (50);
    EXPECT_TRUE (sim->getSequenceWrites().empty());
}

TEST_F (WrenSequencerTest, GridEditsSendTheirMessagesAndTheLimitsHold)
{
    connectWithLengths (16);

    struct Case
    {
        const char* what;
        std::function<void()> action;
        Writes expected;
    };

    // Set in the move case and used again in the one after it, so the cases depend on the order
    // they are listed in. The tie cases on grid 4 build on each other in the same way.
    PianoGridNote* moved = nullptr;
    // A new note goes out as four messages: the note, its attribute, its velocity and the step's
    // ratchet. The attribute is 3 for a plain note, 4 and 6 for the start and end of a tie, and 5
    // for a note inside one.
    const std::vector<Case> cases {
        { "insert at row 67, step 3 of index 1", [&] { ASSERT_NE (insertWithMouse (grid (1), 67, 3), nullptr); },
          { { addNote, 1, 3, 60 }, { noteProp, 1, 3, 60, 3 }, { velocity, 1, 3, 60, 127 }, { ratchet, 1, 3, 1 } } },
        { "a second note on the step takes its ratchet", [&]
          {
              grid (1).getNoteAt (0)->ratchet = 3;
              // This call sends the first of the expected writes. The other four come from the
              // insert, whose last message carries the step's ratchet of 3 rather than a new
              // note's 1.
              ASSERT_TRUE (sequencer().getSequence (1).noteAttribute (Ratchet, 3, grid (1).getNoteAt (0)));
              ASSERT_NE (insertWithMouse (grid (1), 70, 3), nullptr);
          },
          { { ratchet, 1, 3, 3 }, { addNote, 1, 3, 57 }, { noteProp, 1, 3, 57, 3 }, { velocity, 1, 3, 57, 127 }, { ratchet, 1, 3, 3 } } },
        { "a move deletes, then adds", [&]
          {
              moved = insertWithMouse (grid (1), 60, 2);
              // The four writes of the insert have to be gone before the move, or they would be
              // compared with its own.
              drain (4);
              grid (1).moveNote (moved, 62, 5.0f);
          },
          { { deleteNote, 1, 2, 67 }, { addNote, 1, 5, 65 }, { noteProp, 1, 5, 65, 3 }, { velocity, 1, 5, 65, 127 }, { ratchet, 1, 5, 1 } } },
        { "a ninth note on a step is refused", [&]
          {
              // The page's addNote fills the step without sending, which is why this case can
              // expect no writes at all.
              for (int i = 0; i < 8; ++i)
                  ASSERT_TRUE (sequencer().addNote (2, 40 + i, 6.0f, 1, 0.9f, 1.0f, Standard));
              EXPECT_EQ (insertWithMouse (grid (2), 60, 6), nullptr);
              grid (1).moveNote (moved, 62, 6.0f); // step 6 of this sequence is still free
              // The move that succeeds sends five messages, one deletion and the four of a new
              // note. They are drained so that just the refused move is left to compare.
              drain (5);
              for (int i = 0; i < 8; ++i)
                  ASSERT_TRUE (sequencer().addNote (1, 20 + i, 7.0f, 1, 0.9f, 1.0f, Standard));
              grid (1).moveNote (moved, 62, 7.0f);
              // A refused move leaves the note where it was, on step 6.
              EXPECT_EQ (moved->start, 6.0f);
          },
          {} },
        { "the 513th note of a sequence is refused", [&]
          {
              for (int s = 0; grid (3).getNumNotes() < 512; ++s)
                  for (int i = 0; i < 8 && grid (3).getNumNotes() < 512; ++i)
                      ASSERT_TRUE (sequencer().addNote (3, 30 + i, (float) s, 1, 0.9f, 1.0f, Standard));
              EXPECT_EQ (insertWithMouse (grid (3), 100, 1), nullptr);
          },
          {} },
        { "a tie onto an empty step adds its end", [&]
          {
              auto* first = insertWithMouse (grid (4), 60, 4);
              drain (4);
              // The missing end is created first, with the four messages of a new note. Then both
              // notes get their attributes, so the end's 6 is sent twice.
              ASSERT_TRUE (sequencer().getSequence (4).noteAttribute (TieStart, 0, first));
          },
          { { addNote, 4, 5, 67 }, { noteProp, 4, 5, 67, 6 }, { velocity, 4, 5, 67, 127 }, { ratchet, 4, 5, 1 },
            { noteProp, 4, 4, 67, 4 }, { noteProp, 4, 5, 67, 6 } } },
        { "extending from the end onto a note already there joins it", [&]
          {
              insertWithMouse (grid (4), 60, 6);
              drain (4);
              // The previous case left this note on step 5 as the end of the tie. Extending it
              // turns its 6 into 5 and makes the note on step 6 the new end; no note is added, so
              // the grid holds three.
              auto* end = grid (4).getNote (60, 5.0f);
              ASSERT_TRUE (sequencer().getSequence (4).noteAttribute (TieEnd, 0, end));
              EXPECT_EQ (grid (4).getNumNotes(), 3);
          },
          { { noteProp, 4, 5, 67, 5 }, { noteProp, 4, 6, 67, 6 } } },
        { "the last step cannot start a tie", [&]
          {
              // Step 15 is the last of 16, so there is no next step to hold the tie's end.
              auto* last = insertWithMouse (grid (4), 50, 15);
              drain (4);
              EXPECT_FALSE (sequencer().getSequence (4).noteAttribute (TieStart, 0, last));
          },
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cases leave notes behind for later ones but not writes: the record starts empty each
        // time, and the comparison is with the whole of it.
        sim->clearSequenceWrites();
        c.action();
        EXPECT_EQ (writesAfter (c.expected.size()), c.expected);
    }

    // Delete with three notes selected: one deletion each.
    sim->clearSequenceWrites();
    auto& g = grid (6);
    auto* a = insertWithMouse (g, 60, 1);
    auto* b = insertWithMouse (g, 61, 2);
    auto* c = insertWithMouse (g, 62, 3);
    g.selectNote (a, true);
    g.selectNote (b, false);
    g.selectNote (c, false);
    // Three inserts of four messages each.
    drain (12);
    EXPECT_TRUE (g.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    ASSERT_TRUE (pumpUntil ([&] { return g.getNumNotes() == 0; }, 60000));
    EXPECT_EQ (writesAfter (3), (Writes { { deleteNote, 6, 1, 67 }, { deleteNote, 6, 2, 66 }, { deleteNote, 6, 3, 65 } }));
}

// The controller keeps what the grid's edits tell it: each edit's step as the simulated Wren
// holds it afterwards, then a fresh read of that controller shows the grid as the edits left it.
TEST_F (WrenSequencerTest, GridEditsChangeTheControllersStepsAndAReadShowsThemBack)
{
    connectWithLengths (8);
    // Attribute changes go through the sequence's tab, while inserts, moves and removals go
    // through its grid; the two notes below are handed from case to case.
    auto& tab = sequencer().getSequence (1);
    PianoGridNote* first = nullptr;
    PianoGridNote* second = nullptr;

    struct Place
    {
        uint8_t note, velocity, attribute;
    };
    struct Case
    {
        const char* what;
        std::function<void()> action;
        // The number of writes to wait for. Their content is not compared here, just the step they
        // leave in the simulator.
        size_t writes;
        int step;
        uint8_t ratchet;
        std::vector<Place> places; // the step's notes, in the controller's order
    };

    // A case with an empty action sends nothing and looks at another step the edit before it
    // changed: the tie puts its end on step 4, the move brings its note to step 5. The ratchet
    // stays with a step when its note goes, so step 5 still has 3 after the deletion.
    const std::vector<Case> cases {
        { "insert", [&] { first = insertWithMouse (grid (1), 67, 3); }, 4, 3, 1, { { 60, 127, Standard } } },
        { "velocity", [&]
          {
              // On the wire 0.5 * 127 = 63.5 is cut to 63.
              first->velocity = 0.5f;
              ASSERT_TRUE (tab.noteAttribute (Velocity, 0, first));
          },
          1, 3, 1, { { 60, 63, Standard } } },
        { "legato", [&] { ASSERT_TRUE (tab.noteAttribute (Legato, 0, first)); }, 1, 3, 1, { { 60, 63, Legato } } },
        { "ratchet", [&]
          {
              first->ratchet = 3;
              ASSERT_TRUE (tab.noteAttribute (Ratchet, 3, first));
          },
          1, 3, 3, { { 60, 63, Legato } } },
        { "a second note", [&] { second = insertWithMouse (grid (1), 70, 3); }, 4, 3, 3, { { 60, 63, Legato }, { 57, 127, Standard } } },
        { "a tie", [&] { ASSERT_TRUE (tab.noteAttribute (TieStart, 0, first)); }, 6, 3, 3, { { 60, 63, TieStart }, { 57, 127, Standard } } },
        { "the tie's end", [] {}, 0, 4, 1, { { 60, 127, TieEnd } } },
        { "a move away", [&] { grid (1).moveNote (second, 72, 5.0f); }, 5, 3, 3, { { 60, 63, TieStart } } },
        { "the moved note keeps its ratchet", [] {}, 0, 5, 3, { { 55, 127, Standard } } },
        { "a deletion", [&] { grid (1).removeNote (second, true); }, 1, 5, 3, {} },
        { "a note into the freed place", [&] { insertWithMouse (grid (1), 80, 3); }, 4, 3, 3, { { 60, 63, TieStart }, { 47, 127, Standard } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        sim->clearSequenceWrites();
        c.action();
        // Stops at a wrong count, since the step read next would then not be the result of this
        // edit.
        ASSERT_EQ (writesAfter (c.writes).size(), c.writes);

        const auto held = sim->getSequence (1).steps[(size_t) c.step];
        EXPECT_EQ (held.ratchet, c.ratchet);
        std::vector<std::array<uint8_t, 3>> places, expected;
        // Attribute 0 marks an empty place whatever its note and velocity bytes hold. Skipping
        // such places also lets a note follow another without the index mattering.
        for (size_t i = 0; i < 8; ++i)
            if (held.attributes[i] != 0)
                places.push_back ({ held.notes[i], held.velocities[i], held.attributes[i] });
        for (const auto& p : c.places)
            expected.push_back ({ p.note, p.velocity, p.attribute });
        EXPECT_EQ (places, expected);
    }

    // Read back from the controller, the grid holds the same notes (velocities as the wire carries them).
    auto shown = notesOf (1);
    // A read can only bring back whole wire values: the 0.5 set above returns as 63 / 127, about
    // 0.496, so the grid's values are cut the same way before comparing.
    for (auto& n : shown)
        n[2] = (float) (int) (n[2] * 127.0f) / 127.0f;
    wren().sync();
    ASSERT_TRUE (waitUntilSynced (30000));
    auto read = notesOf (1);
    // The grid holds notes in the order of the edits and a read in the order they arrive, so both
    // lists are sorted by start and then by row.
    const auto order = [] (const auto& a, const auto& b) { return std::tie (a[1], a[0]) < std::tie (b[1], b[0]); };
    std::sort (shown.begin(), shown.end(), order);
    std::sort (read.begin(), read.end(), order);
    ASSERT_EQ (read.size(), shown.size());
    for (size_t i = 0; i < read.size(); ++i)
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR (read[i][k], shown[i][k], 1e-6) << "note " << i << " field " << k;
}

//==============================================================================
TEST_F (WrenSequencerTest, ASyncFillsTheGridsAndAnUpdateWritesThemBack)
{
    // With the other lengths at 0, just sequence 1 has steps to read and, later, to write.
    sim->setAllSequenceLengths (0);
    SimWren::Sequence s;
    s.length = 4;
    s.gate = 50;
    s.swing = 60;
    s.steps[1].ratchet = 2;
    s.steps[1].notes = { 60, 62 };
    s.steps[1].velocities = { 100, 127 };
    // The first note is plain and the second starts a tie, which ends with the 6 on step 2.
    s.steps[1].attributes = { 3, 4 };
    s.steps[2].notes = { 62 }; // a tie ends on the next step
    s.steps[2].velocities = { 127 };
    s.steps[2].attributes = { 6 };
    s.steps[3].notes = { 64 }; // an empty place: no attribute
    s.steps[3].velocities = { 90 };
    sim->setSequence (1, s);

    ASSERT_TRUE (connectAndSync());
    hub->changeDevicePage (1);

    EXPECT_EQ ((double) sequencer().getCurrentValue (length, 1), 4.0);
    EXPECT_EQ ((double) sequencer().getCurrentValue (swing, 1), 60.0);
    EXPECT_EQ (sequencer().getCurrentValue (gate, 1).toString(), "50%");
    // Two notes on step 1 and the tie's end on step 2; the note on step 3 has no attribute and is
    // not shown.
    ASSERT_EQ (grid (1).getNumNotes(), 3);
    EXPECT_EQ (grid (1).getNote (67, 1.0f)->length, 0.5f) << "gate / 100";
    EXPECT_EQ (grid (1).getNote (65, 1.0f)->length, 1.0f) << "a tie fills its step";
    EXPECT_EQ (grid (1).getNote (67, 1.0f)->ratchet, 2);
    EXPECT_NEAR (grid (1).getNote (67, 1.0f)->velocity, 100.0f / 127.0f, 1e-6);
    EXPECT_EQ (grid (1).getNote (64, 3.0f), nullptr);

    // A step past the length raises it; a re-sent step replaces the grid's notes silently.
    sim->clearSequenceWrites();
    sim->clearReceived();
    // Step 20 is the 21st, so the length goes from 4 to 21. The empty step 1 sent after it removes
    // two notes: 3 + 1 - 2 = 2 are left.
    ASSERT_TRUE (sendStep (stepWrite (1, 20, 1, { 70 }, { 127 }, { 3 })));
    ASSERT_TRUE (sendStep (stepWrite (1, 1, 1)));
    ASSERT_TRUE (pumpUntil ([&] { return grid (1).getNumNotes() == 2; }));
    EXPECT_EQ ((double) sequencer().getCurrentValue (length, 1), 21.0);
    EXPECT_NE (grid (1).getNote (57, 20.0f), nullptr);
    pumpMessages (50);
    EXPECT_TRUE (sim->getSequenceWrites().empty()) << "nothing of it went back";

    // An update writes each sequence: its erase, its information, then every step.
    wren().updateDevice();
    // Both conditions are needed: isUpdated tells that the update is complete, the status that the
    // device is free again.
    ASSERT_TRUE (pumpUntil ([this] { return wren().isUpdated() && wren().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    Writes expected;
    for (uint8_t seq = 0; seq < 8; ++seq)
    {
        expected.push_back ({ erase, seq, 0 });
        // The payload is sequence, length, gate and swing. The untouched sequences go out with
        // length 0 and the values 90 and 50, and as they have no steps nothing follows.
        expected.push_back ({ information, seq, (uint8_t) (seq == 1 ? 21 : 0), (uint8_t) (seq == 1 ? 50 : 90), (uint8_t) (seq == 1 ? 60 : 50) });
        if (seq != 1)
            continue;
        // Every step up to the length is written, empty ones included. Step 1 was emptied above,
        // and step 3 goes out as zeros because its note without an attribute never reached the
        // grid.
        for (uint8_t t = 0; t < 21; ++t)
        {
            if (t == 2)
                expected.push_back (stepWrite (1, 2, 1, { 62 }, { 127 }, { 6 }));
            else if (t == 20)
                expected.push_back (stepWrite (1, 20, 1, { 70 }, { 127 }, { 3 }));
            else
                expected.push_back (stepWrite (1, t, 1));
        }
    }
    EXPECT_EQ (sim->getSequenceWrites(), expected);
    EXPECT_EQ (sim->getSequence (1).length, 21);
}

// A read that stopped answering in sequence 3 leaves sequences 3 to 8 unknown: an update writes each
// sequence it read whole (erase, information, steps) before the next, and nothing of the others.
TEST_F (WrenSequencerTest, AnUpdateWritesOnlyTheSequencesARead)
{
    sim->setAllSequenceLengths (0);
    for (int s : { 0, 1, 2 })
    {
        auto sequence = sim->getSequence (s);
        // Lengths 1, 1 and 2 fix the order of the step requests: one for index 0, one for index 1,
        // then the first of index 2. That third request is the one left unanswered below.
        sequence.length = (uint8_t) (s == 2 ? 2 : 1);
        sim->setSequence (s, sequence);
    }
    sim->setBehaviourAt (step, 3, SimController::Behaviour::silent); // the first step of sequence 3
    hub->tick();
    // The thread has to have ended as well, so that isSynced is read after the failed sync and not
    // during it.
    ASSERT_TRUE (tickHubUntil ([this] { return wren().getStatus() == DEVICE_READY && imp().getSyncThread() != nullptr
                                                && ! imp().getSyncThread()->isThreadRunning(); }, 40000));
    ASSERT_FALSE (wren().isSynced());

    sim->setBehaviour (SimController::Behaviour::normal);
    sim->clearSequenceWrites();
    wren().updateDevice();
    ASSERT_TRUE (pumpUntil ([this] { return wren().isUpdated() && wren().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    // Index 2 is left out altogether although its length was set, because none of its steps was
    // read. The two sequences read whole are written as usual.
    EXPECT_EQ (sim->getSequenceWrites(), (Writes { { erase, 0, 0 }, { information, 0, 1, 90, 50 }, stepWrite (0, 0, 1),
                                                   { erase, 1, 0 }, { information, 1, 1, 90, 50 }, stepWrite (1, 0, 1) }));
}

//==============================================================================
TEST_F (WrenSequencerTest, AProjectKeepsSettingsKnobSlotsAndSequencesAndALoadWritesThem)
{
    // Each slot gets its own values, so a mix-up between slots or fields would show. Slot 7 holds
    // 27, 8, 7 and 117, which is the order the project keeps them in.
    for (int slot = 0; slot < 8; ++slot)
        sim->setSlot (slot, { (uint8_t) (20 + slot), (uint8_t) (slot + 1), (uint8_t) slot, (uint8_t) (110 + slot) });
    connectWithLengths (8);

    ASSERT_TRUE (sequencer().addNote (0, 67, 4.0f, 2, 0.9f, 0.5f, Standard));
    const auto project = ProjectFile::create (wren());

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "project.hex", wren().getName(), tree).wasOk());
    // Children are named from 1, so Seq1 is the sequence at index 0.
    const auto seq1 = tree.getChildWithName ("Seq1");
    ASSERT_TRUE (seq1.isValid());
    // The three keys are the length as a number, the swing as a number and the gate as its text.
    EXPECT_EQ ((double) seq1.getProperty ("WREN-0048"), 8.0);
    EXPECT_EQ ((double) seq1.getProperty ("WREN-0049"), 50.0);
    EXPECT_EQ (seq1.getProperty ("WREN-0050").toString(), "90%");
    EXPECT_EQ (seq1.getProperty ("name").toString(), "Seq1");
    // A note is saved as row, start, velocity, attribute and ratchet. Its length is not among them
    // and comes back from the gate, 0.9 for "90%".
    EXPECT_EQ (juce::JSON::toString (seq1.getProperty ("notes"), true), "[[67, 4.0, 0.5, 3, 2]]");
    for (int s = 1; s <= 8; ++s)
        EXPECT_TRUE (tree.getChildWithName ("Seq" + juce::String (s)).isValid()) << s;
    EXPECT_EQ (juce::JSON::toString (tree.getProperty ("KnobSlots")[7], true), "[27, 8, 7, 117]");

    // Change everything on the controller, load the project and write it.
    for (int slot = 0; slot < 8; ++slot)
        sim->setSlot (slot, { 1, 2, 3, 4 });
    // Syncing with the changed controller empties the grid and replaces the slots on the page, so
    // what is checked after the load can only have come from the project.
    sim->setAllSequenceLengths (3);
    wren().sync();
    ASSERT_TRUE (waitUntilSynced());
    ASSERT_EQ (grid (0).getNumNotes(), 0);

    // The load fills the page; the controller's own slots and steps are checked after the update
    // further down.
    ASSERT_TRUE (wren().setDeviceValues (&tree));
    EXPECT_EQ (notesOf (0), (std::vector<std::array<float, 5>> { { 67.0f, 4.0f, 0.5f, 3.0f, 2.0f } }));
    EXPECT_FLOAT_EQ (grid (0).getNoteAt (0)->length, 0.9f);
    EXPECT_EQ (imp().getSettingsPage().getKnobSlot (7, 0), 27);

    sim->clearSequenceWrites();
    wren().updateDevice();
    ASSERT_TRUE (pumpUntil ([this] { return wren().isUpdated() && wren().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (sim->getSlot (slot), (SimWren::Slot { (uint8_t) (20 + slot), (uint8_t) (slot + 1), (uint8_t) slot, (uint8_t) (110 + slot) }));
    const auto written = sim->getSequence (0);
    EXPECT_EQ (written.length, 8);
    // Row 67 is note 60, and the velocity of 0.5 is cut to 63.
    EXPECT_EQ (written.steps[4].notes[0], 60);
    EXPECT_EQ (written.steps[4].velocities[0], 63);
    EXPECT_EQ (written.steps[4].attributes[0], 3);
    EXPECT_EQ (written.steps[4].ratchet, 2);

    // A tree without slots keeps them; a sequence child without a gate keeps the tab's.
    juce::ValueTree partial ("root");
    juce::ValueTree child ("Seq2");
    child.setProperty ("name", "Seq2", nullptr);
    juce::Array<juce::var> oneNote;
    // Row 60, start 1.0, full velocity, a plain note with ratchet 1. With no gate in the child,
    // the length has to come from the "90%" still set on the tab.
    oneNote.add (juce::var (juce::Array<juce::var> { 60, 1.0, 1.0, 3, 1 }));
    child.setProperty ("notes", oneNote, nullptr);
    partial.appendChild (child, nullptr);
    ASSERT_TRUE (wren().setDeviceValues (&partial));
    EXPECT_EQ (imp().getSettingsPage().getKnobSlot (7, 0), 27);
    ASSERT_EQ (grid (1).getNumNotes(), 1);
    EXPECT_FLOAT_EQ (grid (1).getNoteAt (0)->length, 0.9f) << "not 0";
    EXPECT_EQ ((double) sequencer().getCurrentValue (length, 1), 8.0) << "the length stays as shown";

    // The defaults tree.
    juce::ValueTree defaults ("root");
    // With true the tree gets the default values, not those on show: lengths are 0 and no child
    // has notes, although grids 0 and 1 hold one each.
    wren().getDeviceValues (defaults, true);
    EXPECT_EQ (defaults.getProperty ("name").toString(), "default");
    ASSERT_EQ (defaults.getNumChildren(), 8);
    for (int s = 0; s < 8; ++s)
    {
        const auto c = defaults.getChild (s);
        EXPECT_EQ (c.getType().toString(), "Seq" + juce::String (s + 1));
        EXPECT_EQ ((double) c.getProperty ("WREN-0048"), 0.0);
        EXPECT_EQ ((double) c.getProperty ("WREN-0049"), 50.0);
        EXPECT_EQ (c.getProperty ("WREN-0050").toString(), "90%");
        EXPECT_FALSE (c.hasProperty ("notes"));
    }
}

TEST_F (WrenSequencerTest, SequenceFilesGoFromOneTabToAnotherAndBadFilesChangeNothing)
{
    connectWithLengths (8);
    ASSERT_TRUE (sequencer().addNote (1, 67, 2.0f, 3, 0.9f, 1.0f, Standard));
    // The second note differs from the first in ratchet, velocity and attribute, so a field lost
    // on the way through the file shows up.
    ASSERT_TRUE (sequencer().addNote (1, 60, 5.0f, 1, 0.9f, 0.5f, Legato));
    bar (1).getGateCombo().setSelectedItemIndex (3, juce::sendNotificationSync); // "75%"
    settleAll(); // its write has arrived before the writes are forgotten below

    TempFolder files;
    const auto file = files / "two.hexseq";
    // The answer has to be in place before the click, which raises the file prompt. It is set
    // again for the import further down.
    ScriptedPrompts::current().fileAnswers = { file };
    bar (1).getExportButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return file.existsAsFile(); }));

    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    const auto exported = juce::ValueTree::readFromData (data.getData(), data.getSize());
    // An exported sequence carries neither its tab's number nor its Seq name, which fits its being
    // imported into another tab.
    EXPECT_EQ (exported.getType().toString(), "Sequence");
    EXPECT_EQ (exported.getProperty ("name").toString(), "SeqExp");
    EXPECT_EQ (exported.getProperty ("WREN-0050").toString(), "75%");

    sim->clearSequenceWrites();
    ScriptedPrompts::current().fileAnswers = { file };
    bar (4).getImportButton().triggerClick();
    // An import also writes the sequence to the controller, so the end of that update is what to
    // wait for.
    ASSERT_TRUE (pumpUntil ([&] { return wren().getStatus() == DEVICE_READY && wren().isUpdated(); }, 60000));
    settleAll(); // the job ends with its last write sent: the controller takes it after

    EXPECT_EQ (notesOf (4), notesOf (1));
    EXPECT_EQ (sequencer().getCurrentValue (gate, 4).toString(), "75%");
    const auto writes = sim->getSequenceWrites();
    ASSERT_EQ (writes.size(), 2u + 8u) << "erase, information, eight steps";
    EXPECT_EQ (writes[0], (Write { erase, 4, 0 }));
    // The length of 8, the gate of 75 taken from the file and the swing of 50.
    EXPECT_EQ (writes[1], (Write { information, 4, 8, 75, 50 }));
    // Steps start at index 2, after the erase and the information, so index 4 is step 2. It
    // carries the ratchet of 3 and row 67 as note 60.
    EXPECT_EQ (writes[4], stepWrite (4, 2, 3, { 60 }, { 127 }, { 3 }));

    // Files that hold no sequence: refused with a message, nothing changed, nothing sent.
    juce::ValueTree other ("Other");
    other.setProperty ("WREN-0048", 2.0, nullptr);
    juce::ValueTree badNotes ("Sequence");
    badNotes.setProperty ("WREN-0048", 8.0, nullptr);
    // The first entry has attribute 9 and the second is no list, which makes the two that are
    // skipped; the third is valid.
    badNotes.setProperty ("notes", juce::Array<juce::var> { juce::Array<juce::var> { 60, 1.0, 1.0, 9, 1 }, "x",
                                                            juce::Array<juce::var> { 61, 1.0, 1.0, 3, 1 } }, nullptr);

    const auto write = [&] (const juce::String& name, const juce::ValueTree& t)
    {
        const auto f = files / name;
        // The stream is closed on return, so the file is complete before an import reads it.
        juce::FileOutputStream out (f);
        t.writeToStream (out);
        return f;
    };
    const auto notATree = files / "text.hexseq";
    notATree.replaceWithText ("no tree here");

    sim->clearSequenceWrites();
    for (const auto& f : { notATree, write ("other.hexseq", other) })
    {
        // Without this reset the box shown for the first file would also satisfy the wait for the
        // second.
        ScriptedPrompts::current().reset();
        ScriptedPrompts::current().fileAnswers = { f };
        bar (4).getImportButton().triggerClick();
        EXPECT_TRUE (pumpUntil ([] { return ScriptedPrompts::current().wasShown ("Cannot import sequence"); })) << f.getFileName();
        EXPECT_EQ (notesOf (4), notesOf (1));
    }
    EXPECT_TRUE (sim->getSequenceWrites().empty());

    // Bad notes are skipped and counted; the good ones are kept.
    ScriptedPrompts::current().reset();
    ScriptedPrompts::current().fileAnswers = { write ("bad.hexseq", badNotes) };
    bar (6).getImportButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ScriptedPrompts::current().wasShown ("Sequence imported"); }));
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.startsWith ("2 notes"));
    EXPECT_EQ (grid (6).getNumNotes(), 1);
    // Lets the import's own update finish before the fixture is taken down.
    pumpUntil ([&] { return wren().getStatus() == DEVICE_READY; }, 20000);
}

TEST_F (WrenSequencerTest, ThePresetFileListsSettingsAndSequencesInOrder)
{
    connectWithLengths (2);
    // 0.999 * 127 is about 126.9, which the file gives as 126: velocities are cut, not rounded.
    ASSERT_TRUE (sequencer().addNote (2, 67, 1.0f, 1, 0.9f, 0.999f, Standard));
    // Set directly on the note, since this value is one the file writes as an empty text.
    grid (2).getNoteAt (0)->attribute = (PianoNoteAttribute) 7;

    juce::DynamicObject::Ptr root (new juce::DynamicObject());
    // Set before the call: the save adds its own members to this object, so the model stays first.
    root->setProperty ("model", "WREN");
    juce::String out;
    imp().saveDeviceDataToJson (out, root.get(), nullptr);

    const auto json = juce::JSON::parse (out);
    auto* object = json.getDynamicObject();
    ASSERT_NE (object, nullptr);
    // The property set keeps the order in which members were added, so the order can be checked by
    // index.
    const auto& top = object->getProperties();
    ASSERT_EQ (top.size(), 4);
    EXPECT_EQ (top.getName (0).toString(), "model");
    EXPECT_EQ (top.getName (1).toString(), "version");
    EXPECT_EQ (top.getValueAt (1).toString(), "01.00.00");
    EXPECT_EQ (top.getName (2).toString(), "MidiControllerSettings");
    EXPECT_EQ (top.getName (3).toString(), "SeqSettings");

    const auto& seqs = top.getValueAt (3).getDynamicObject()->getProperties();
    ASSERT_EQ (seqs.size(), 8);
    for (int s = 0; s < 8; ++s)
    {
        // The names count from 0 here, unlike the Seq1 to Seq8 of a project.
        EXPECT_EQ (seqs.getName (s).toString(), "Seq" + juce::String (s));
        const auto& members = seqs.getValueAt (s).getDynamicObject()->getProperties();
        const std::vector<juce::String> names { "tabindex", "WREN-0048", "WREN-0049", "WREN-0050", "Grid" };
        ASSERT_EQ (members.size(), 5);
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ (members.getName (m).toString(), names[(size_t) m]);
        EXPECT_EQ ((int) members.getValueAt (0), s);
        if (s != 2)
            EXPECT_EQ (juce::JSON::toString (members.getValueAt (4), true), "{\"notes\": []}");
    }

    // This file gives the note number, 60, where a project keeps the row, 67.
    const auto note = seqs.getValueAt (2)["Grid"]["notes"][0];
    EXPECT_EQ (juce::JSON::toString (note, true), "{\"note\": 60, \"beat\": 1.0, \"velocity\": 126, \"attribute\": \"\"}");
}

TEST_F (WrenSequencerTest, TheShownSequencerPageKeepsItsTabBarBounds)
{
    connectWithLengths (16);
    ASSERT_TRUE (sequencer().addNote (0, 60, 2.0f, 1, 0.9f, 1.0f, Standard));
    // Larger than the page's own 1200 by 1000, so widgets that stretched or moved with the window
    // would miss the bounds below.
    hub->setSize (1300, 1100);
    ASSERT_TRUE (handlePostedMessages());

    // Never shown or laid out, so its size is the one it is constructed with.
    const WrenDeviceSeqV010000 fresh (nullptr, nullptr);
    EXPECT_EQ (fresh.getWidth(), 1200);
    EXPECT_EQ (fresh.getHeight(), 1000);

    // getBounds is relative to the parent component, so the position of the bar within the hub
    // does not enter into these numbers.
    auto& b = bar (0);
    const struct { juce::Component* widget; juce::Rectangle<int> bounds; } expected[] = {
        { &b.getLengthSlider(), { 12, 16, 92, 52 } },  { &b.getSwingSlider(), { 132, 16, 92, 52 } },
        { &b.getGateCombo(), { 250, 24, 60, 24 } },    { &b.getImportButton(), { 330, 24, 60, 24 } },
        { &b.getExportButton(), { 400, 24, 60, 24 } },
    };
    for (auto& e : expected)
        EXPECT_EQ (e.widget->getBounds(), e.bounds) << e.widget->getName();

    EXPECT_EQ (b.getSwingSlider().getName(), "seqSwingSlider");
    EXPECT_EQ ((double) b.getSwingSlider().getMinimum(), 50.0);
    EXPECT_EQ ((double) b.getSwingSlider().getMaximum(), 75.0);
    EXPECT_FALSE (b.getSwingCombo().isShowing());
    ASSERT_EQ (b.getGateCombo().getNumItems(), 5);
    EXPECT_EQ (b.getGateCombo().getText(), "90%");

    // The snapshot is taken on every run, so painting the page is exercised even when no folder is
    // set for the picture.
    const auto image = hub->createComponentSnapshot (hub->getLocalBounds());
    if (auto* dir = std::getenv ("WREN_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("wren-sequencer-page.png"));
        // A FileOutputStream on an existing file starts at its end, and truncate cuts at the
        // current position. Going back to 0 first is what replaces an older picture instead of
        // adding to it.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}
