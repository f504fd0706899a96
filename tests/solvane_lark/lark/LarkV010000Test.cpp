/*
 * Exercises the Lark's first-protocol device, its settings page and its sequencer page, with no
 * controller attached. Messages built from byte lists go in through deliver(), as if the
 * controller had sent them, and the tests then read the widgets, the note grids or the device
 * status. In the other direction, edits made on the widgets or grids end up in environment.sent
 * and are compared byte for byte. That list accumulates, so a test that checks one edit's traffic
 * clears it after its setup. Grid rows count down from the top note: row = 127 - note, so note 60
 * sits on row 67.
 */
#include "../../solvane_core/sequencer/SequencerModelFixture.h"
#include "PictureChecks.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"

using namespace Solvane;
using ferrocast::widgets::PianoNoteAttribute;
using ferrocast::widgets::Standard;
using ferrocast::widgets::TieStart;

namespace
{
// The five bytes that follow the SysEx start byte. Anything built with lark() or wire() carries
// them, so in a whole message the command sits at index 6 and its first payload byte at index 7.
const Bytes larkHeader { 0x00, 0x6A, 0x3C, 0x7F, 0x42 };

juce::MidiMessage lark (std::initializer_list<int> commandAndPayload) { return sequencerMessage (larkHeader, commandAndPayload); }
// Same message as lark(), flattened to bytes so that it can be compared with what sentBytes()
// returns.
Bytes wire (std::initializer_list<int> commandAndPayload) { return bytesOf (lark (commandAndPayload)); }

// Builds a message from its whole body, header included, for the case where the header has to
// differ from larkHeader. JUCE adds the F0 and F7 framing, so the body must not contain them.
juce::MidiMessage sysex (std::initializer_list<int> body)
{
    std::vector<juce::uint8> data;
    for (int b : body)
        data.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (data.data(), (int) data.size());
}

} // namespace

/** The first-protocol implementation on a fake environment, as a test builds it: nothing in the application does. */
class LarkV010000Test : public SequencerModelFixture<LarkDevice, LarkDeviceImpV010000>
{
protected:
    // Reads a note's attribute by position. An empty cell gives attribute value 0 instead of
    // dereferencing a null note, so the test fails on its comparison rather than crashing.
    PianoNoteAttribute attributeAt (int seq, int row, int step)
    {
        auto* note = grid (seq).getNote (row, (float) step);
        return note != nullptr ? note->attribute : PianoNoteAttribute (0);
    }
};

TEST_F (LarkV010000Test, PagesVersionAndNoThirdPage)
{
    EXPECT_EQ (imp().getNumberOfPages(), 2);
    EXPECT_EQ (imp().getPageName (0), "Device Settings");
    EXPECT_EQ (imp().getPageName (1), "Seq");
    // An index past the last page still gets a name, a placeholder, while getPage() answers null
    // for it.
    EXPECT_EQ (imp().getPageName (2), "NoName");

    // Asking for a page that does not exist makes nothing (each call used to leave a component behind).
    EXPECT_EQ (imp().getPage (2), nullptr);
    EXPECT_EQ (imp().getPage (7), nullptr);

    // Versions are packed one byte per part: 0x010000 is 1.0.0, which the JSON preset writes as
    // "01.00.00".
    EXPECT_TRUE (device.isFirmwareVersionSupported (0x010000));
    // Five header bytes, the command and one payload byte make 7; the F0 and F7 framing is not
    // counted.
    EXPECT_EQ (imp().getDeviceStorePrmCmd().getSysExDataSize(), 7);
    EXPECT_EQ (bytesOf (imp().getDeviceStorePrmCmd()), wire ({ 0x72, 0x00 }));
}

TEST_F (LarkV010000Test, RepliesReachTheirPlaces)
{
    // The firmware report: application then bootloader version, most significant byte first.
    deliver (lark ({ 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05 }));
    // ASSERT rather than EXPECT, since the next lines index the first report. The bytes 01 00 00
    // arrive as 0x010000 and 00 00 05 as 0x000005.
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010000);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x000005);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);

    // The fixed velocity, shown and not sent back.
    deliver (lark ({ 0x2A, 0x78 }));
    EXPECT_EQ (settings().getGuiElemMidiValue (0x2A), 120);
    EXPECT_TRUE (environment.sent.empty());

    // Tempo and clock source reports, packed.
    deliver (lark ({ 0x70, 0x08, 0x04, 0x00, 0x00, 0x70, 0x42 }));
    // Packed payloads carry the stripped top bits in a leading mask byte. Mask 0x08 has bit 3 set,
    // so of the bytes 04 00 00 70 42 the one at index 3 becomes 0xF0. After the parameter number
    // 04 that leaves 00 00 F0 42, the little-endian float 120.0. The text is looked up under the
    // command and parameter together: 0x70 and 0x04 give 0x7004.
    EXPECT_EQ (settings().getText (0x7004), "120.0");
    deliver (lark ({ 0x70, 0x00, 0x00, 0x03 }));
    // Mask 0x00 changes no byte here, so parameter 00 simply takes the value 3.
    EXPECT_EQ (settings().getText (0x7000), "USB");

    // A sequence's settings: the third sequence gets Length 16 and Gate 90 %.
    deliver (lark ({ 0x6F, 0x02, 0x10, 0x5A, 0x32 }));
    // The sequence index on the wire is zero-based: 02 is the third sequence. 0x10 is Length 16
    // and 0x5A is Gate 90.
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 2), 16);
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 2).toString(), "90%");
    EXPECT_EQ (grid (2).getNumSteps(), 16);

    // A waiting sync is released whatever byte 3 holds.
    device.setStatus (WAITING_DEVICE_ANSWER);
    // The body repeats larkHeader except at index 3, which holds 0x00 in place of 0x7F; lark()
    // could not produce it.
    deliver (sysex ({ 0x00, 0x6A, 0x3C, 0x00, 0x42, 0x74, 0x00 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);
    device.setStatus (DEVICE_READY);

    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (LarkV010000Test, AStepRecordWithoutRatchetLengthensTheSequenceAndPlacesItsNotes)
{
    // Length 4 is shorter than the step the record will name, so the record itself has to stretch
    // the sequence.
    sequencer().updateGuiElement (0x6B, 4, 0, juce::sendNotificationSync);
    // Row 90 is not among the record's notes. If the record were merged into the step instead of
    // replacing it, three notes would be counted below.
    sequencer().addNote (0, 90, 5.0f, 1, 0.9f, 1.0f, Standard);
    settle();
    // Drops whatever the setup sent, so the final check sees the reaction to the record alone.
    environment.sent.clear();

    // Two notes, 60 and 64, velocities 100 and 96, Standard and TieStart; no ratchet byte.
    deliver (lark ({ 0x71, 0x00, 0x05, 0x3C, 0x40, 0x64, 0x60, 0x03, 0x04 }));

    // Step 5 is zero-based, so the sequence needs 6 steps to contain it.
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 0), 6);
    // The payload after sequence and step is split in three equal runs: notes 3C 40, velocities 64
    // 60, attributes 03 04. Six bytes therefore mean two notes.
    EXPECT_EQ (grid (0).getNumNotes(), 2);
    auto* standard = grid (0).getNote (67, 5.0f);
    auto* tie = grid (0).getNote (63, 5.0f);
    ASSERT_NE (standard, nullptr);
    ASSERT_NE (tie, nullptr);
    // A Standard note takes the gate's length, 90% by default, while the TieStart note below fills
    // its whole step.
    EXPECT_FLOAT_EQ (standard->length, 0.9f);
    EXPECT_EQ (SequencerMessages::velocityByte (standard->velocity), 100);
    EXPECT_EQ (standard->attribute, Standard);
    EXPECT_FLOAT_EQ (tie->length, 1.0f);
    EXPECT_EQ (SequencerMessages::velocityByte (tie->velocity), 96);
    EXPECT_EQ (tie->attribute, TieStart);

    // The step's old note was the controller's to remove: nothing goes back.
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (LarkV010000Test, TheOutgoingStepRecordHasNoRatchet)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    sequencer().addNote (0, 67, 2.0f, 1, 0.9f, 0.5f, Standard);
    sequencer().addNote (0, 63, 2.0f, 1, 1.0f, 1.0f, TieStart);

    // Layout: eight notes from index 0, eight velocities from 8, eight attributes from 16 and one
    // last byte at 24. Zeroing it first means a slot that is left alone reads 0.
    unsigned char record[25] = {};
    sequencer().fillStepRecord (0, 2, record);

    const std::vector<int> notes { record[0], record[1] }, velocities { record[8], record[9] }, attributes { record[16], record[17] };
    // The notes come out by row, not in the order they were added: row 63 (0x40) precedes row 67
    // (0x3C), and the velocities and attributes follow the same order.
    EXPECT_EQ (notes, (std::vector<int> { 0x40, 0x3C }));
    // Velocity 0.5 scales to 63.5 and is cut down to 63 (0x3F), not rounded up to 64.
    EXPECT_EQ (velocities, (std::vector<int> { 0x7F, 0x3F }));
    EXPECT_EQ (attributes, (std::vector<int> { 0x04, 0x03 }));
    EXPECT_EQ (record[24], 0);
}

TEST_F (LarkV010000Test, ANoteTheControllerAddsGetsVelocity100AndStaysASevenBitByte)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    // The add message carries sequence, step and note but no velocity, so the model has to supply
    // one. Note 0x40 lands on row 63.
    deliver (lark ({ 0x68, 0x00, 0x03, 0x40 }));

    auto* note = grid (0).getNote (63, 3.0f);
    ASSERT_NE (note, nullptr);
    EXPECT_EQ (SequencerMessages::velocityByte (note->velocity), 100);

    unsigned char record[25] = {};
    sequencer().fillStepRecord (0, 3, record);
    EXPECT_EQ (record[8], 100);
    // SysEx data bytes must keep their top bit clear; a larger value in any slot would break the
    // message the record goes into.
    for (auto byte : record)
        EXPECT_LE (byte, 0x7F);

    // And its removal by the controller sends nothing back.
    deliver (lark ({ 0x6A, 0x00, 0x03, 0x40 }));
    EXPECT_EQ (grid (0).getNumNotes(), 0);
    // Nothing was cleared in this test, so this also shows that setting the Length through
    // updateGuiElement() has put nothing in the list.
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (LarkV010000Test, MouseEditsSendThreeMessagesWithoutRatchet)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    environment.sent.clear();

    // Row 60 is note 67 (0x43). A note drawn with the mouse starts as Standard at full velocity,
    // 0x7F, unlike one added by the controller, which gets 100.
    ASSERT_NE (insertWithMouse (grid (0), 60, 3), nullptr);
    // The comparison is sensitive to order: the note is added first (0x68), then gets its
    // attribute (0x6E) and its velocity (0x69).
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x68, 0x00, 0x03, 0x43 }), wire ({ 0x6E, 0x00, 0x03, 0x43, 0x03 }),
                                                 wire ({ 0x69, 0x00, 0x03, 0x43, 0x7F }) }));

    auto* moved = insertWithMouse (grid (0), 10, 2);
    ASSERT_NE (moved, nullptr);
    // The insertion above sent its own messages; they are dropped so that the move is checked
    // alone.
    environment.sent.clear();
    // A move goes out as a removal at the old place followed by a complete new note, attribute and
    // velocity included. Row 10 is note 0x75 and row 12 is note 0x73.
    grid (0).moveNote (moved, 12, 5.0f);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x6A, 0x00, 0x02, 0x75 }), wire ({ 0x68, 0x00, 0x05, 0x73 }),
                                                 wire ({ 0x6E, 0x00, 0x05, 0x73, 0x03 }), wire ({ 0x69, 0x00, 0x05, 0x73, 0x7F }) }));
}

TEST_F (LarkV010000Test, ASequenceHolds64NotesAndTheGridIsDrawnSmaller)
{
    // The sequence is made long enough for step 20, used below, to lie inside it; otherwise the
    // refusal could have another cause.
    sequencer().updateGuiElement (0x6B, 64, 1, juce::sendNotificationSync);

    // Fills steps 0 to 7 with eight notes each, on rows 40 to 47, reaching the total of 64 without
    // exceeding the limit per step.
    for (int i = 0; i < 64; ++i)
        ASSERT_NE (insertWithMouse (grid (1), 40 + i % 8, i / 8), nullptr) << i;

    environment.sent.clear();
    // Step 20 is still empty, so this refusal can come only from the limit on the whole sequence.
    EXPECT_EQ (insertWithMouse (grid (1), 100, 20), nullptr);
    EXPECT_EQ (grid (1).getNumNotes(), 64);
    EXPECT_TRUE (environment.sent.empty());

    // A ninth note on a step is refused as well.
    sequencer().updateGuiElement (0x6B, 8, 2, juce::sendNotificationSync);
    for (int i = 0; i < 8; ++i)
        ASSERT_NE (insertWithMouse (grid (2), 40 + i, 4), nullptr);
    // This sequence holds just eight notes, far from 64, so here it is the limit per step that
    // refuses.
    EXPECT_EQ (insertWithMouse (grid (2), 60, 4), nullptr);

    EXPECT_EQ (grid (0).rowHeight, 12);
    EXPECT_EQ (grid (0).barWidth, 40);
}

TEST_F (LarkV010000Test, ProjectValuesKeepFourValueNotesAndRoundTrip)
{
    sequencer().updateGuiElement (0x6B, 8, 3, juce::sendNotificationSync);
    sequencer().addNote (3, 67, 2.0f, 1, 0.9f, 0.5f, Standard);
    sequencer().addNote (3, 63, 5.0f, 1, 1.0f, 1.0f, TieStart);
    sequencer().setSequenceKnown (3, true); // as a sync or a loaded file leaves it
    settle();

    juce::ValueTree tree ("root");
    // The second argument chooses what is written: false gives the current values, true the
    // defaults.
    device.getDeviceValues (tree, false);
    // Child names count from one, so sequence index 3 is "Seq4".
    const auto seq4 = tree.getChildWithName ("Seq4");
    ASSERT_TRUE (seq4.isValid());
    const auto* notes = seq4.getProperty ("notes").getArray();
    ASSERT_NE (notes, nullptr);
    ASSERT_EQ (notes->size(), 2);
    // The four values are row, step, velocity and attribute. The length is not among them; on
    // loading it has to come from the gate or the attribute.
    for (auto& entry : *notes)
        EXPECT_EQ (entry.getArray()->size(), 4);

    // What the device wrote loads back into an emptied editor.
    device.initPage (1);
    // Without this check, notes left over from before could pass for loaded ones.
    ASSERT_EQ (grid (3).getNumNotes(), 0);
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (grid (3).getNumNotes(), 2);
    EXPECT_EQ (attributeAt (3, 67, 2), Standard);
    EXPECT_EQ (attributeAt (3, 63, 5), TieStart);
}

TEST_F (LarkV010000Test, StoredNotesWithoutAGateTakeTheLarksDefaultAndShortEntriesAreRefused)
{
    juce::ValueTree tree ("root");
    juce::ValueTree seq ("Seq1");
    seq.setProperty ("name", "Seq1", nullptr);
    // The key that holds the sequence's Length. The gate is deliberately missing from this tree,
    // so the note that loads must take the default one.
    seq.setProperty ("Lark-0048", 8.0, nullptr);
    juce::Array<juce::var> notes;
    // The one valid entry: row 67, step 2, velocity 0.5, attribute 3.
    notes.add (juce::Array<juce::var> { 67, 2.0, 0.5, 3 });
    notes.add (juce::Array<juce::var> { 60, 3.0, 0.5 });        // too short: refused
    notes.add (juce::Array<juce::var> { 60, 64.0, 0.5, 3 });    // past the last step
    notes.add (juce::Array<juce::var> { 128, 4.0, 0.5, 3 });    // no such row
    notes.add (juce::Array<juce::var> { 60, 4.0, 1.5, 3 });     // velocity above 1
    notes.add (juce::Array<juce::var> { 60, 4.0, 0.5, 9 });     // no such attribute
    seq.setProperty ("notes", notes, nullptr);
    tree.appendChild (seq, nullptr);

    // Bad entries are dropped one at a time and the load still succeeds. A JSON preset behaves
    // differently: one bad note there refuses the whole text.
    ASSERT_TRUE (device.setDeviceValues (&tree));
    ASSERT_EQ (grid (0).getNumNotes(), 1);
    auto* note = grid (0).getNote (67, 2.0f);
    ASSERT_NE (note, nullptr);
    // 0.9 is the default gate of 90%, applied because neither the entry nor the sequence gives a
    // length.
    EXPECT_FLOAT_EQ (note->length, 0.9f);
}

// A project stands for all eight sequences: a tab it does not hold is emptied and known empty (a load then
// empties it on the controller too); one it holds as never read is emptied and left to the controller.
TEST_F (LarkV010000Test, AProjectEmptiesTheSequencesItDoesNotHold)
{
    // Three sequences start out identical, so any difference afterwards comes from how the project
    // describes them.
    for (int seq = 0; seq < 3; ++seq)
    {
        sequencer().updateGuiElement (0x6B, 8, seq, juce::sendNotificationSync);
        sequencer().addNote (seq, 60, 1.0f, 1, 0.9f, 1.0f, Standard);
        sequencer().setSequenceKnown (seq, true);
    }
    settle();

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    // "Seq1" stays as written, "Seq2" disappears from the project and "Seq3" is marked as unread:
    // one sequence for each row of the table below.
    tree.removeChild (tree.getChildWithName ("Seq2"), nullptr);
    tree.getChildWithName ("Seq3").setProperty ("unread", true, nullptr);
    ASSERT_TRUE (device.setDeviceValues (&tree));
    settle();

    // What a sequence must look like after the load. The known flag separates two kinds of empty:
    // the project says it is empty, or nobody has read it yet.
    struct Expected
    {
        int seq, notes, length;
        bool known;
    };
    const Expected rows[] = {
        { 0, 1, 8, true },  // held: as the project has it
        { 1, 0, 0, true },  // absent: empty, Length 0
        { 2, 0, 8, false }, // never read: empty, the controller's to keep
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.seq);
        EXPECT_EQ (grid (r.seq).getNumNotes(), r.notes);
        EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, r.seq), r.length);
        EXPECT_EQ (sequencer().isSequenceKnown (r.seq), r.known);
    }
    EXPECT_TRUE (environment.sent.empty()) << "placing a project sends nothing";
}

TEST_F (LarkV010000Test, AnUnansweredFirstBlockFailsTheUploadInsteadOfWaitingForABootloader)
{
    device.setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
    // In this state the request turns into a failure and sends nothing; the device does not go on
    // to wait for an answer.
    imp().requestBootloaderMode();
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
    EXPECT_TRUE (environment.sent.empty());
}

//==============================================================================
struct SettingsEdit
{
    // Name under which the settings page finds the widget; the widget's type then decides whether
    // choice or value is used.
    const char* control;
    const char* choice; // combo box text; empty for a slider
    double value;
    // The whole message, framing included. The test takes the command from index 6 and the value
    // from index 7 to play the controller's report back.
    Bytes expected;
};

TEST_F (LarkV010000Test, SettingsEditsSendTheWireValueTheirChoiceReadsBackFrom)
{
    // Wire values are not item positions in general. Channels are zero-based ("1" is 0x00, "16" is
    // 0x0F), "User" is 0x41 and "All" is 0x7E, voltages are sent as they read, and "3 taps" is
    // 0x01. The slider's 64.4 goes out as 64 (0x40).
    const std::vector<SettingsEdit> edits {
        { "midiInputChannelCombo", "User", 0, wire ({ 0x07, 0x41 }) },
        { "midiInputChannelCombo", "16", 0, wire ({ 0x07, 0x0F }) },
        { "transpInputChannelCombo", "All", 0, wire ({ 0x21, 0x7E }) },
        { "transpInputChannelCombo", "1", 0, wire ({ 0x21, 0x00 }) },
        { "mocCvMaxVoltageCombo", "5V", 0, wire ({ 0x4F, 0x05 }) },
        { "mocCvMaxVoltageCombo", "12V", 0, wire ({ 0x4F, 0x0C }) },
        { "sustainPedalFunctionCombo", "Hold keys", 0, wire ({ 0x10, 0x01 }) },
        { "holdSwitchFunctionCombo", "Both", 0, wire ({ 0x0F, 0x03 }) },
        { "holdSwitchFunctionCombo", "Hold Keys", 0, wire ({ 0x0F, 0x01 }) },
        { "stopChannelCombo", "User", 0, wire ({ 0x61, 0x41 }) },
        { "playChannelCombo", "1", 0, wire ({ 0x63, 0x00 }) },
        { "recChannelCombo", "16", 0, wire ({ 0x62, 0x0F }) },
        { "tapTemoAverageComboBox", "3 taps", 0, wire ({ 0x22, 0x01 }) },
        { "transpCenterPitchCombo", "C3", 0, wire ({ 0x2B, 0x3C }) },
        { "velCurveCombo", "Anti-Logarithmic", 0, wire ({ 0x19, 0x02 }) },
        { "fixedVelocitySlider", "", 64.4, wire ({ 0x2A, 0x40 }) },
        { "pitchBendRangeSlider", "", 24, wire ({ 0x50, 0x18 }) },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (std::string (edit.control) + " " + edit.choice);
        auto* child = settings().findChild (edit.control);
        ASSERT_NE (child, nullptr);
        environment.sent.clear();

        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
        {
            // Stays -1 when no item has the text, so a renamed choice fails the assertion below
            // instead of selecting nothing unnoticed.
            int index = -1;
            for (int i = 0; i < box->getNumItems(); ++i)
                if (box->getItemText (i) == edit.choice)
                    index = i;
            ASSERT_GE (index, 0);
            // A combo box notifies only when its selection changes, so a row must name a choice
            // other than the one already showing. Rows that share a control therefore differ in
            // their choice.
            box->setSelectedItemIndex (index, juce::sendNotificationSync);
            EXPECT_EQ (sentBytes(), std::vector<Bytes> { edit.expected });

            // The controller reporting that value shows the same choice, and sends nothing back.
            box->setSelectedItemIndex (index == 0 ? 1 : 0, juce::dontSendNotification);
            environment.sent.clear();
            deliver (lark ({ edit.expected[6], edit.expected[7] }));
            EXPECT_EQ (box->getText(), edit.choice);
            EXPECT_TRUE (environment.sent.empty());
        }
        else
        {
            auto* slider = dynamic_cast<juce::Slider*> (child);
            ASSERT_NE (slider, nullptr);
            slider->setValue (edit.value, juce::sendNotificationSync);
            EXPECT_EQ (sentBytes(), std::vector<Bytes> { edit.expected });
        }
    }
}

TEST_F (LarkV010000Test, NothingIsSentWhileSyncingAndAReportThatChangesNothingDropsNoEdit)
{
    auto* velocity = dynamic_cast<juce::Slider*> (settings().findChild ("fixedVelocitySlider"));
    auto* input = dynamic_cast<juce::ComboBox*> (settings().findChild ("midiInputChannelCombo"));
    ASSERT_NE (velocity, nullptr);
    ASSERT_NE (input, nullptr);

    // The edits made while syncing do change the widgets, to 30 and to item 3, though nothing goes
    // out. The reports below rely on those values being shown.
    device.setStatus (DEVICE_SYNCING);
    velocity->setValue (30.0, juce::sendNotificationSync);
    input->setSelectedId (3, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());
    device.setStatus (DEVICE_READY);

    // The controller reports what the page shows already: the person's next edit still goes out.
    deliver (lark ({ 0x2A, 30 }));
    // Item ids are one above the wire value, so 0x02 is the item with id 3, already selected. A
    // report that changes nothing triggers no widget callback; code that marked the next callback
    // to be ignored would swallow the edit that follows.
    deliver (lark ({ 0x07, 0x02 }));
    velocity->setValue (31.0, juce::sendNotificationSync);
    input->setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x2A, 31 }), wire ({ 0x07, 0x03 }) }));
}

TEST_F (LarkV010000Test, TheSettingsPageIsLaidOutByHandAndItsDependentWidgetsFollowTheirMode)
{
    // Adding or removing a widget on the settings page changes this count.
    EXPECT_EQ (settings().getPieces().size(), 124);
    EXPECT_EQ (settings().getWidth(), 1200);
    EXPECT_EQ (settings().getHeight(), 1200);

    struct Placed
    {
        const char* name;
        juce::Rectangle<int> bounds;
    };
    // A sample of positions, not the whole page. The fixed velocity's label and slider share their
    // top left corner: the label covers the first 24 pixels of the slider's 64.
    const std::vector<Placed> placed {
        { "userChannelComboBox", { 300, 44, 100, 24 } },   { "transpInputChannelCombo", { 700, 606, 110, 24 } },
        { "sustainMessageCCSlider", { 828, 73, 100, 64 } }, { "fixedVelocitySlider", { 700, 297, 100, 64 } },
        { "fixedVelocityLabel", { 700, 297, 100, 24 } },     { "sl_sync_bpm_value", { 500, 437, 100, 24 } },
        { "recChannelLabel", { 200, 1086, 100, 24 } },       { "playCCSlider", { 500, 937, 100, 64 } },
    };
    for (const auto& p : placed)
    {
        auto* child = settings().findChild (p.name);
        ASSERT_NE (child, nullptr) << p.name;
        EXPECT_EQ (child->getBounds(), p.bounds) << p.name;
    }
    // An unknown name gives null, so this pins that the page has no such control.
    EXPECT_EQ (settings().findChild ("synClockOutCombo"), nullptr);

    const std::vector<const char*> transport { "stopChannelCombo", "recChannelCombo", "playChannelCombo", "stopCCSlider", "recCCSlider",
                                               "playCCSlider", "stopChannelLabel", "recChannelLabel", "layChannelLabel",
                                               "stopCCLabel", "recCCLabel", "playCCLabel" };
    // Checks the whole group against one expected state and names the widget that differs.
    auto transportShown = [&] (bool shown)
    {
        for (auto* name : transport)
            EXPECT_EQ (settings().findChild (name)->isVisible(), shown) << name;
    };
    // The group is hidden before any mode has been chosen or reported.
    transportShown (false);

    // The rules follow the mode whoever sets it, and the controller's report is not sent back.
    auto* mode = dynamic_cast<juce::ComboBox*> (settings().findChild ("transportModeCombo"));
    mode->setText ("MIDI CC", juce::sendNotificationSync);
    transportShown (true);
    mode->setText ("MMC", juce::sendNotificationSync);
    transportShown (false);
    // Both mode edits above sent their own messages; clearing them leaves room to see whether the
    // report is echoed.
    environment.sent.clear();
    // Value 0x03 selects the mode that shows the group, the same outcome as choosing "MIDI CC" by
    // hand.
    deliver (lark ({ 0x60, 0x03 }));
    transportShown (true);
    EXPECT_TRUE (environment.sent.empty());

    // The two note combos exclude each other: value 0 enables the first and disables the second,
    // and value 1 swaps them.
    deliver (lark ({ 0x46, 0x00 }));
    EXPECT_TRUE (settings().findChild ("zvMidiNoteCombo")->isEnabled());
    EXPECT_FALSE (settings().findChild ("ovMidiNoteCombo")->isEnabled());
    deliver (lark ({ 0x46, 0x01 }));
    EXPECT_FALSE (settings().findChild ("zvMidiNoteCombo")->isEnabled());
    EXPECT_TRUE (settings().findChild ("ovMidiNoteCombo")->isEnabled());
}

TEST_F (LarkV010000Test, OnlyTheFixedVelocityIsStoredAmongTheSettings)
{
    deliver (lark ({ 0x2A, 0x33 }));
    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    // The stored key differs from the command number: what arrives under 0x2A is kept as
    // "Lark-0022".
    EXPECT_EQ ((int) tree.getProperty ("Lark-0022"), 0x33);
    EXPECT_FALSE (tree.hasProperty ("Lark-0002"));

    juce::ValueTree defaults ("root");
    device.getDeviceValues (defaults, true);
    // The default is 120 although the page shows 0x33 (51) at this moment, so defaults do not
    // depend on the current state.
    EXPECT_EQ ((int) defaults.getProperty ("Lark-0022"), 120);
    EXPECT_EQ (defaults.getProperty ("name").toString(), "default");

    // A stored value the slider cannot show changes nothing; a good one is shown, not sent.
    tree.setProperty ("Lark-0022", 300, nullptr);
    // The load reports success although 300 is out of range: the value is skipped and the slider
    // keeps 0x33.
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (settings().getGuiElemMidiValue (0x2A), 0x33);
    tree.setProperty ("Lark-0022", 99, nullptr);
    environment.sent.clear();
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (settings().getGuiElemMidiValue (0x2A), 99);
    EXPECT_TRUE (environment.sent.empty());
}

//==============================================================================
TEST_F (LarkV010000Test, TheJsonPresetIsWrittenInItsOrderAndLoadsBackOnceWhateverTimesItIsLoaded)
{
    sequencer().updateGuiElement (0x6B, 16, 0, juce::sendNotificationSync);
    // 100/127 is chosen so that converting back to a byte gives exactly 100.
    sequencer().addNote (0, 67, 0.0f, 1, 0.9f, 100.0f / 127.0f, Standard);
    settle();

    juce::String text;
    device.save (text, nullptr);
    const auto json = juce::JSON::parse (text);
    ASSERT_TRUE (json.isObject());

    auto* root = json.getDynamicObject();
    const std::vector<juce::String> members { "model", "version", "MidiControllerSettings", "SeqSettings" };
    std::vector<juce::String> order;
    // Properties are walked in the order they were written, which makes the order of the members
    // in the text part of what is checked.
    for (auto& p : root->getProperties())
        order.push_back (p.name.toString());
    EXPECT_EQ (order, members);
    EXPECT_EQ (json["version"].toString(), "01.00.00");
    EXPECT_EQ ((int) json["MidiControllerSettings"]["Lark-0022"], 120);

    const auto first = json["SeqSettings"]["Seq1"];
    EXPECT_EQ ((int) first["tabindex"], 0);
    EXPECT_EQ ((double) first["Lark-0048"], 16.0);
    EXPECT_EQ (first["Lark-0050"].toString(), "90%");
    const auto* notes = first["Grid"]["notes"].getArray();
    ASSERT_NE (notes, nullptr);
    ASSERT_EQ (notes->size(), 1);
    const auto note = (*notes)[0];
    // JSON stores the note number, not the row: row 67 becomes note 60. The value tree used for
    // projects stores the row instead.
    EXPECT_EQ ((int) note["note"], 60);
    EXPECT_EQ ((double) note["beat"], 0.0);
    EXPECT_EQ ((int) note["velocity"], 100);
    EXPECT_EQ (note["attribute"].toString(), "Standard");
    // A sequence without notes still writes an empty array, rather than leaving the member out.
    ASSERT_NE (json["SeqSettings"]["Seq8"]["Grid"]["notes"].getArray(), nullptr);
    EXPECT_EQ (json["SeqSettings"]["Seq8"]["Grid"]["notes"].getArray()->size(), 0);

    // Loading it, twice, into an emptied editor gives the one note back, not two.
    device.initPage (1);
    device.setStatus (DEVICE_READY);
    device.load (text);
    // The second load has to replace the first one's notes. If it added to them, the count below
    // would be 2.
    device.load (text);
    EXPECT_EQ (grid (0).getNumNotes(), 1);
    auto* loaded = grid (0).getNote (67, 0.0f);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (SequencerMessages::velocityByte (loaded->velocity), 100);
    // load() is called without a result to check, so a failure shows through this message.
    EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Loading the preset failed"));
}

TEST_F (LarkV010000Test, ABadJsonPresetIsRefusedWithAMessageAndChangesNothing)
{
    // Known state for the whole test: one note on row 67 at step 3 and fixed velocity 0x33. It is
    // compared again after each bad text.
    sequencer().updateGuiElement (0x6B, 16, 0, juce::sendNotificationSync);
    sequencer().addNote (0, 67, 3.0f, 1, 0.9f, 1.0f, Standard);
    deliver (lark ({ 0x2A, 0x33 }));

    // Text that is no JSON, JSON that is no object, an object without any settings, then single
    // values out of bounds: setting 300, note 200, beat 64 (the last is 63), a beat between two
    // steps, velocity 128, and a note that is no object.
    const std::vector<juce::String> bad {
        "not json at all",
        "[1, 2, 3]",
        R"({"model": "Lark"})",
        R"({"MidiControllerSettings": {"Lark-0022": 300}})",
        R"({"SeqSettings": {"Seq1": {"Grid": {"notes": [{"note": 200, "beat": 0, "velocity": 10}]}}}})",
        R"({"SeqSettings": {"Seq1": {"Grid": {"notes": [{"note": 60, "beat": 64, "velocity": 10}]}}}})",
        R"({"SeqSettings": {"Seq1": {"Grid": {"notes": [{"note": 60, "beat": 1.5, "velocity": 10}]}}}})",
        R"({"SeqSettings": {"Seq1": {"Grid": {"notes": [{"note": 60, "beat": 1, "velocity": 128}]}}}})",
        R"({"SeqSettings": {"Seq1": {"Grid": {"notes": [7]}}}})",
    };

    for (const auto& text : bad)
    {
        SCOPED_TRACE (text);
        // Forgets the previous round's message; otherwise wasShown() would stay true after the
        // first bad text.
        ScriptedPrompts::current().reset();
        device.load (text);
        EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Loading the preset failed"));
        EXPECT_EQ (grid (0).getNumNotes(), 1);
        EXPECT_NE (grid (0).getNote (67, 3.0f), nullptr);
        EXPECT_EQ (settings().getGuiElemMidiValue (0x2A), 0x33);
    }
}

//==============================================================================
TEST_F (LarkV010000Test, BothPagesPaintWhatTheyShow)
{
    // Fills the page through reports, so the picture shows received values and not just the
    // initial state.
    deliver (lark ({ 0x2A, 0x64 }));
    deliver (lark ({ 0x60, 0x01 }));
    deliver (lark ({ 0x07, 0x41 }));
    deliver (lark ({ 0x70, 0x00, 0x00, 0x03 }));
    deliver (lark ({ 0x70, 0x08, 0x04, 0x00, 0x00, 0x70, 0x42 }));

    auto& page = settings();
    const auto settingsShot = page.createComponentSnapshot (page.getLocalBounds());
    pictures::keep (settingsShot, "LARK_SCREENSHOT_DIR", "lark10-settings-page.png");
    EXPECT_EQ (settingsShot.getWidth(), 1200);
    EXPECT_EQ (settingsShot.getHeight(), 1200);
    // A blank or barely drawn page would have few colours; the threshold catches that without
    // fixing the exact picture.
    EXPECT_GT (pictures::countColours (settingsShot), 20);
    // The darker band behind the first row and the page's own colour beneath it.
    EXPECT_EQ (settingsShot.getPixelAt (1150, 20).getARGB(), 0xFF505050u);
    EXPECT_EQ (settingsShot.getPixelAt (1150, 50).getARGB(), 0xFF605E5Fu);

    deliver (lark ({ 0x6F, 0x00, 0x10, 0x5A, 0x32 }));
    deliver (lark ({ 0x71, 0x00, 0x02, 0x3C, 0x40, 0x7F, 0x60, 0x03, 0x02 }));
    auto& seq = sequencer();
    // The page needs a real size before its viewport can be scrolled and painted.
    seq.setSize (1200, 700);
    settle();
    ASSERT_NE (grid (0).viewport, nullptr);
    // With rows 12 pixels high, row 55 starts at 660. The two notes, 64 and 60, lie on rows 63 and
    // 67, a little below that.
    grid (0).viewport->setViewPosition (0, 55 * grid (0).rowHeight); // the notes' rows in view
    settle();
    const auto sequencerShot = seq.createComponentSnapshot (seq.getLocalBounds());
    pictures::keep (sequencerShot, "LARK_SCREENSHOT_DIR", "lark10-seq-page.png");
    EXPECT_GT (pictures::countColours (sequencerShot), 20);
    ASSERT_EQ (grid (0).getNumNotes(), 2);
    for (int i = 0; i < grid (0).getNumNotes(); ++i)
        EXPECT_TRUE (grid (0).getNoteAt (i)->isVisible());
}

TEST_F (LarkV010000Test, TheGateOffersItsFiveLengthsAndShortensPlainNotesOnly)
{
    auto* gate = dynamic_cast<juce::ComboBox*> (sequencer().findElement (0x6D, 0));
    ASSERT_NE (gate, nullptr);
    juce::StringArray items;
    for (int i = 0; i < gate->getNumItems(); ++i)
        items.add (gate->getItemText (i));
    EXPECT_EQ (items, (juce::StringArray { "10%", "25%", "50%", "75%", "90%" }));
    EXPECT_EQ (gate->getText(), "90%");

    // Three notes, one for each attribute to be compared, on steps 1, 2 and 3 of a sequence of 8.
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    sequencer().addNote (0, 60, 1.0f, 1, 0.9f, 1.0f, Standard);
    sequencer().addNote (0, 61, 2.0f, 1, 1.0f, 1.0f, TieStart);
    sequencer().addNote (0, 61, 3.0f, 1, 0.9f, 1.0f, ferrocast::widgets::TieEnd);
    settle();
    environment.sent.clear();

    gate->setText ("25%", juce::sendNotificationSync);
    // One message carries the new gate, 0x19 being 25; the changed note lengths cause no messages
    // of their own.
    EXPECT_EQ (sentBytes(), std::vector<Bytes> { wire ({ 0x6D, 0x00, 0x19 }) });
    EXPECT_FLOAT_EQ (grid (0).getNote (60, 1.0f)->length, 0.25f);
    // The start of a tie keeps its full step. The tie's end on the next step is shortened like a
    // plain note.
    EXPECT_FLOAT_EQ (grid (0).getNote (61, 2.0f)->length, 1.0f);
    EXPECT_FLOAT_EQ (grid (0).getNote (61, 3.0f)->length, 0.25f);
}
