/*
 * Drives the Marten device from both sides and compares what it shows, stores and sends. Messages
 * passed to deliver() stand for the controller and must change controls, knob table and note grids
 * without putting anything in environment.sent, while edits made on the controls or with the mouse
 * must put the right bytes there. The suites are aliases of one fixture, so they share its device,
 * panel, sequencer and scripted prompts. Setup that itself sends has to be followed by clearing
 * environment.sent, and queued work has to be run with settle() or pumpUntil() before its result
 * is read.
 */
#include "MartenFixture.h"
#include "marten/MartenSettingsTableV010400.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

using namespace Solvane;
using namespace ferrocast::widgets;

namespace
{
// Builds the report from the float's bit pattern, least significant byte first, behind a leading 4
// that equals the number of float bytes. 120.0f is 0x42F00000, so the data is 04 00 00 F0 42.
juce::MidiMessage tempoReport (float bpm)
{
    // memcpy takes over the bit pattern without breaking the aliasing rules, as reading the float
    // through an integer pointer would.
    juce::uint32 bits = 0;
    std::memcpy (&bits, &bpm, sizeof (bits));
    // Shifting the integer, rather than copying its memory, gives the same byte order on any host.
    const unsigned char data[] = { 4, (unsigned char) (bits & 0xff), (unsigned char) ((bits >> 8) & 0xff),
                                   (unsigned char) ((bits >> 16) & 0xff), (unsigned char) (bits >> 24) };
    return MARTEN::createSysExMessage (0x70, data, 5);
}
} // namespace

//==============================================================================
using MartenReplies = MartenFixture;

TEST_F (MartenReplies, AProductReplyReportsBothVersionsAndOthersReportNothing)
{
    // The first byte is the command; the next three make up one version and the last three the
    // other, so 01 02 03 reads as 0x010203 and 01 04 00 as 0x010400.
    deliver (marten ({ 0x00, 0x01, 0x02, 0x03, 0x01, 0x04, 0x00 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010400);

    // Lengths here count the seven header bytes plus the payload: 7 + 6 = 13, one short of the
    // whole reply of 14 above.
    deliver (marten ({ 0x00, 0x01, 0x02, 0x03, 0x01, 0x04 }));                               // 13 bytes
    deliver (marten ({ 0x00, 0x01, 0x02, 0x03, 0x01, 0x04, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x01, 0x7F })); // foreign header
    // The count staying at one covers both rejected messages, the short one and the one with the
    // foreign header.
    EXPECT_EQ (environment.firmwareReports.size(), 1u);
}

TEST_F (MartenReplies, SettingReportsAreShownWithoutBeingSentBack)
{
    deliver (marten ({ 0x08, 0x01 }));
    // Choices travel as codes, not as list positions: 0x41 is the code that shows "User", and the
    // same pair of bytes is sent when the user picks it.
    deliver (marten ({ 0x0A, 0x41 }));
    deliver (marten ({ 0x16, 0x05 }));
    deliver (marten ({ 0x57, 0x05 }));
    deliver (marten ({ 0x25, 0x01 }, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x00 })); // byte 6 is not examined

    EXPECT_EQ (panel().getCombo ("Settings_Thru")->getText(), "On");
    EXPECT_EQ (panel().getCombo ("SustainPedal_User")->getText(), "User");
    EXPECT_EQ (panel().getCombo ("Settings_OutChannel")->getText(), "5");
    // The report carried 5 and the slider shows 20, its lower end. The correction is not sent back
    // either, as the empty list below proves.
    EXPECT_EQ (panel().getSlider ("LED_Slider")->getValue(), 20.0) << "held within its range";
    EXPECT_EQ (panel().getCombo ("Status_ArmToStart")->getText(), "On");
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (MartenReplies, PitchOutputAndTransportModeReportsEnableTheirControls)
{
    // Value 1 is the "Herz per volt" choice, which goes with the one-volt note and makes the
    // zero-volt note meaningless, so the two combos swap their enabled state.
    deliver (marten ({ 0x46, 0x01 }));
    EXPECT_FALSE (panel().getCombo ("Pitch_ZeroVMidiNote")->isEnabled());
    EXPECT_TRUE (panel().getCombo ("Pitch_OneVMidiNote")->isEnabled());

    deliver (marten ({ 0x60, 0x02 })); // MMC
    EXPECT_FALSE (panel().getCombo ("TrasportPlay_MIDICh")->isEnabled());
    EXPECT_FALSE (panel().getSlider ("TrasportStop_CCnum")->isEnabled());

    // Enabling has to be undone and redone by each mode report: the slider disabled by the MMC
    // report just before must come back here.
    deliver (marten ({ 0x60, 0x03 })); // Both
    EXPECT_TRUE (panel().getSlider ("TrasportStop_CCnum")->isEnabled());
}

TEST_F (MartenReplies, TheTempoReportShowsTheTempoAndNothingElse)
{
    deliver (tempoReport (120.0f));
    EXPECT_EQ (panel().getDisplay ("Status_BPM")->getText(), "120");

    // NaN and infinity have no integer value, and converting them to one is undefined in C++, so
    // the display must fall back to "--" before any conversion.
    deliver (tempoReport (std::nanf ("")));
    EXPECT_EQ (panel().getDisplay ("Status_BPM")->getText(), "--");

    deliver (tempoReport (std::numeric_limits<float>::infinity()));
    EXPECT_EQ (panel().getDisplay ("Status_BPM")->getText(), "--");

    // Finite, so a check for NaN and infinity lets it through, yet far beyond any integer type.
    // The conversion needs a range limit of its own; which digits come out is left open.
    deliver (tempoReport (1.6e33f)); // no integer holds it
    EXPECT_TRUE (panel().getDisplay ("Status_BPM")->getText().containsOnly ("0123456789"));

    // A report during the status check is no answer to it.
    const ScopedValueTick slowTicks (60000);
    // Starts the sync so that a job exists while the report arrives; the job is checked for null
    // before its field is read.
    device.sync();
    ASSERT_NE (imp().getSyncJob(), nullptr);
    deliver (marten ({ 0x70, 0x08, 0x04, 0x00, 0x00, 0x70, 0x42 }));
    // 0xFF is the reply field still untouched. Had the tempo report been taken for the answer, the
    // field would hold one of its bytes and the status could turn to bootloader.
    EXPECT_EQ (imp().getSyncJob()->bootloaderReply, 0xFF);
    EXPECT_NE (device.getStatus(), DEVICE_IN_BOOTLOADER);
    device.stopSync();
}

TEST_F (MartenReplies, BytesTheControllerCannotHoldAreDropped)
{
    // A copy, not a reference, so that a byte written to the table later shows up as a difference.
    const auto knobsBefore = settings().knobTable;
    const auto before = sequencer().makeSequenceTree (0, "Seq1");

    // The range cases sit just past a limit: knob slots and sequences run from 0 to 7, steps from
    // 0 to 63 and lengths up to 64, so 0x08, 0x40 and 0x41 are the first values to refuse. The
    // length cases have a byte too many or too few for their command.
    const juce::MidiMessage cases[] = {
        marten ({ 0x59, 0x08, 0x10 }),                // knob slot 8
        marten ({ 0x6B, 0x08, 0x10 }),                // ninth sequence
        marten ({ 0x6B, 0x00, 0x41 }),                // length 65
        marten ({ 0x6B, 0x00, 0x10, 0x00 }),          // 11 bytes
        marten ({ 0x6B, 0x00 }),                      // 9 bytes
        marten ({ 0x68, 0x09, 0x01, 0x3C }),          // ninth sequence
        marten ({ 0x68, 0x00, 0x40, 0x3C }),          // step 64
        marten ({ 0x6F, 0x00, 0x41, 0x50, 0x00 }),    // length 65
        marten ({ 0x71, 0x00, 0x40, 0x01, 0x3C, 0x7F, 0x03 }), // step 64
        marten ({ 0x71, 0x08, 0x01, 0x01, 0x3C, 0x7F, 0x03 }), // ninth sequence
        // Commands alone: nothing behind them may be read.
        marten ({ 0x59 }), marten ({ 0x68 }), marten ({ 0x6A }), marten ({ 0x6B }), marten ({ 0x6C }), marten ({ 0x6D }),
        marten ({ 0x6F }), marten ({ 0x70 }), marten ({ 0x71 }), marten ({ 0x71, 0x00 }), marten ({ 0x74 }), marten ({ 0x08 }),
    };

    // The messages go in one after another and the state is compared once at the end, so a single
    // accepted one is enough to fail the comparison.
    for (const auto& m : cases)
        deliver (m);

    // An overlong tempo report (more than 32 bytes) is no report.
    std::vector<unsigned char> longReport (40, 0);
    longReport[0] = 4;
    deliver (MARTEN::createSysExMessage (0x70, longReport.data(), (int) longReport.size()));

    EXPECT_EQ (settings().knobTable, knobsBefore);
    EXPECT_TRUE (sequencer().makeSequenceTree (0, "Seq1").isEquivalentTo (before));
    // All eight grids are looked at, because a bad sequence or step index could land in a
    // neighbour of the one it names.
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ (grid (s).getNumNotes(), 0);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (MartenReplies, ControllerEditsChangeGridAndControlsAndSendNothing)
{
    // Command, sequence index, length: 0x10 sets the third sequence to 16 steps. Both the stored
    // value and the grid have to follow, since edits are checked against the grid.
    deliver (marten ({ 0x6B, 0x02, 0x10 }));
    EXPECT_EQ ((double) sequencer().getCurrentValue (0x6B, 2), 16.0);
    EXPECT_EQ (grid (2).getNumSteps(), 16);

    deliver (marten ({ 0x6C, 0x02, 0x3C }));
    EXPECT_EQ (sequencer().getCurrentValue (0x6C, 2).toString(), "60%");
    // 0x1E is 30, which has no swing percentage of its own and selects the off choice. That choice
    // is spelled with a digit zero, "0FF", and a comparison with the letter O would fail.
    deliver (marten ({ 0x6C, 0x02, 0x1E }));
    EXPECT_EQ (sequencer().getCurrentValue (0x6C, 2).toString(), "0FF");
    deliver (marten ({ 0x6D, 0x02, 0x14 }));
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 2).toString(), "20%");
    // Unlike an unknown swing, an unknown gate changes nothing, so the 20% set before stays
    // selected.
    deliver (marten ({ 0x6D, 0x02, 0x32 })); // 50: no such gate
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 2).toString(), "20%");

    // A note the controller adds: the gate's length, full velocity, the step's ratchet.
    deliver (marten ({ 0x71, 0x02, 0x04, 0x03, 0x30, 0x40, 0x03 }));
    // This message names just sequence, step and note. The rest has to come from the current
    // state: length 0.2 from the 20% gate and ratchet 3 from the note already on the step.
    deliver (marten ({ 0x68, 0x02, 0x04, 0x3C }));
    ASSERT_EQ (grid (2).getNumNotes(), 2);
    auto* added = grid (2).getNoteAt (1);
    // Grid rows run opposite to note numbers: note 60 is drawn on row 127 - 60 = 67, and the same
    // subtraction turns a row back into a note.
    EXPECT_EQ (added->row, 127 - 0x3C);
    EXPECT_FLOAT_EQ (added->length, 0.2f);
    EXPECT_FLOAT_EQ (added->velocity, 1.0f);
    EXPECT_EQ (added->ratchet, 3);
    EXPECT_EQ (added->attribute, Standard);

    // Removals the controller asks for are not echoed.
    deliver (marten ({ 0x6A, 0x02, 0x04, 0x3C }));
    EXPECT_EQ (grid (2).getNumNotes(), 1);
    // A record that ends after the ratchet has no notes in it, and it replaces the step's
    // contents, so the remaining note goes.
    deliver (marten ({ 0x71, 0x02, 0x04, 0x01 })); // the step cleared
    EXPECT_EQ (grid (2).getNumNotes(), 0);

    // A record beyond the length extends it.
    deliver (marten ({ 0x71, 0x02, 0x14, 0x02, 0x30, 0x31, 0x7F, 0x40, 0x04, 0x00 }));
    // Steps count from zero, so step 0x14 = 20 needs a length of 21.
    EXPECT_EQ ((double) sequencer().getCurrentValue (0x6B, 2), 21.0);
    ASSERT_EQ (grid (2).getNumNotes(), 1) << "the slot with attribute 0 is empty";
    // A tied note is drawn a full step long, whatever the gate says; the 20% gate would have given
    // 0.2.
    EXPECT_FLOAT_EQ (grid (2).getNoteAt (0)->length, 1.0f) << "TieStart";
    EXPECT_EQ (grid (2).getNoteAt (0)->ratchet, 2);

    // One message sets three values of a sequence: length 8, gate 0, which is RAND, and swing 0x48
    // = 72%.
    deliver (marten ({ 0x6F, 0x05, 0x08, 0x00, 0x48 }));
    EXPECT_EQ ((double) sequencer().getCurrentValue (0x6B, 5), 8.0);
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 5).toString(), "RAND");
    EXPECT_EQ (sequencer().getCurrentValue (0x6C, 5).toString(), "72%");

    settle(); // and what the notifications run by the deliveries queued in turn
    EXPECT_TRUE (environment.sent.empty()) << (environment.sent.empty() ? "" : environment.sent[0].message.getDescription());
}

TEST_F (MartenReplies, NotesWithoutAKnownGateStayVisible)
{
    // RAND has no percentage to derive a note length from, so the note must get a fixed one, 0.9.
    // A length of zero would leave it in the grid but invisible.
    deliver (marten ({ 0x6D, 0x01, 0x00 })); // RAND
    deliver (marten ({ 0x71, 0x01, 0x00, 0x01, 0x3C, 0x7F, 0x03 }));
    EXPECT_FLOAT_EQ (grid (1).getNoteAt (0)->length, 0.9f);

    // The tree gives a length and a name but no gate, the property a note's drawn length depends
    // on.
    juce::ValueTree seq ("Seq4");
    seq.setProperty ("MARTEN-0048", 8.0, nullptr);
    seq.setProperty ("name", "Seq4", nullptr);
    // Braces around one array would copy it rather than nest it.
    juce::Array<juce::var> notes;
    // A note is stored as a plain array that starts with its row and its step. Its drawn length is
    // not taken from here but from the sequence's gate.
    notes.add (juce::var (juce::Array<juce::var> { 60, 1.0, 1.0, 3, 1 }));
    seq.setProperty ("notes", notes, nullptr);
    sequencer().readSequence (3, seq);
    EXPECT_FLOAT_EQ (grid (3).getNoteAt (0)->length, 0.8f) << "no gate in the tree: the default 80 %";
}

TEST_F (MartenReplies, RestoreRepliesStartAFullRead)
{
    const ScopedValueTick slowTicks (60000);
    // The reply to a restore means the controller's settings may all have changed, so it must
    // start the sync at once: status and thread are checked right after delivery.
    deliver (marten ({ 0x76, 0x01 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);
    EXPECT_NE (imp().getSyncThread(), nullptr);
    device.stopSync();
}

//==============================================================================
TEST_F (MartenReplies, TheRepliesAreLoggedAndOnlyUsableAnswersMoveTheSyncOn)
{
    const auto setting = marten ({ 0x16, 0x03 });
    deliver (setting);
    EXPECT_TRUE (quietLog.lines.contains ("MartenDeviceImpV010400 processIncomingMidi " + setting.getDescription()));

    // Remembers the count instead of assuming zero, so the check holds whatever the fixture
    // reported before.
    const auto reports = environment.firmwareReports.size();
    deliver (marten ({ 0x00, 0x01, 0x00, 0x02, 0x01, 0x04, 0x00, 0x09 }));
    EXPECT_EQ (environment.firmwareReports.size(), reports) << "a product reply of 15 bytes is none";

    // Three answers that carry a known command but cannot be used: a sequence header one byte
    // short, a step record without its step, and a knob slot past the last. Taking one of them as
    // the answer would move the sync on with that data lost.
    for (auto message : { marten ({ 0x6F, 0x00, 0x10, 0x50 }), marten ({ 0x71, 0x00 }), marten ({ 0x59, 0x08, 0x10 }) })
    {
        // Set again on each pass, so that one message wrongly accepted does not decide the outcome
        // for the next.
        device.setStatus (WAITING_DEVICE_ANSWER);
        deliver (message);
        EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER) << message.getDescription();
    }

    // In this state the contents of the answer do not matter: its arrival alone lets the next
    // block go out, so the status must leave the waiting state.
    device.setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
    deliver (marten ({ 0x02, 0x00 }));
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING) << "an answer acknowledges a firmware block";
    device.setStatus (DEVICE_READY);
}

using MartenSettingsPage = MartenFixture;

TEST_F (MartenSettingsPage, EachEditSendsOneSetMessage)
{
    struct Case
    {
        const char* control;
        // A var because combos are chosen by their text and sliders by a number.
        juce::var choice;
        Bytes expected;
        const char* monitorText;
    };

    // Each row pairs a visible choice with the code sent for it. "None" is sent as 0x7E, not as
    // its list position, and "F0" as 0x1D = 29, which means that octaves are counted so that note
    // 0 is C-2.
    const Case cases[] = {
        { "Settings_Thru", "On", wire ({ 0x08, 0x01 }), "MIDI Channel Settings Thru" },
        { "SustainPedal_User", "User", wire ({ 0x0A, 0x41 }), "Sustain Pedal User" },
        { "Settings_OutChannel", "3", wire ({ 0x16, 0x03 }), "Output Channel" },
        { "Transposition_InputChannel", "None", wire ({ 0x21, 0x7E }), "Transposition Input Channel" },
        { "Transposition_CenterPitch", "F0", wire ({ 0x2B, 0x1D }), "Transposition Center Pitch" },
        { "Mod_MaxVoltage", "12 V", wire ({ 0x4F, 0x0C }), "Gate Max Voltage" },
        { "Pitch_Output", "Herz per volt", wire ({ 0x46, 0x01 }), "Gate Output" },
        { "LED_Slider", 50, wire ({ 0x57, 0x32 }), "Luminosity" },
        { "Pitch_Range", 24, wire ({ 0x50, 0x18 }), "Gate Range" },
    };

    // Start each case from another choice, so the edit is a change.
    panel().getCombo ("SustainPedal_User")->setSelectedItemIndex (0, juce::dontSendNotification);

    for (const auto& c : cases)
    {
        // Cleared on every pass, so a count of one proves that this edit sent one message and not
        // two.
        environment.sent.clear();

        // No slider under that name means the control is a combo, which is set through the
        // settings' own helper because the choice is a text.
        if (auto* slider = panel().getSlider (c.control))
            slider->setValue ((double) c.choice, juce::sendNotificationSync);
        else
            MartenDeviceSettingsV010400::setValuesForCombo (panel().getCombo (c.control), "combo_stringlist", c.choice,
                                                            juce::sendNotificationSync);

        // An assertion rather than an expectation: the lines below index the first element and
        // must not run on an empty list.
        ASSERT_EQ (environment.sent.size(), 1u) << c.control;
        EXPECT_EQ (bytesOf (environment.sent[0].message), c.expected) << c.control;
        EXPECT_EQ (environment.sent[0].description, c.monitorText) << c.control;
    }
}

TEST_F (MartenSettingsPage, KnobRowsEditTheKnobTheirModeNames)
{
    // Four rows edit eight knobs. A shifted row stands for the knob four further on, so row 2 has
    // index 1 unshifted and 1 + 4 = 5 shifted, the index expected in the message below.
    panel().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (1, juce::sendNotificationSync); // Shifted: knob index 5
    EXPECT_TRUE (environment.sent.empty()) << "switching the row sends nothing";

    panel().getSlider ("Program_Knob2CC")->setValue (74, juce::sendNotificationSync);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), wire ({ 0x59, 0x05, 0x4A }));
    EXPECT_EQ (environment.sent[0].description, "Programmable Knob2 CC");

    // A report fills the table; switching the row shows that knob's bytes.
    deliver (marten ({ 0x5B, 0x06, 0x11 }));
    panel().getCombo ("Program_Knob3Mode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (panel().getSlider ("Program_Knob3RangeLow")->getValue(), 17.0);
}

TEST_F (MartenSettingsPage, TheKnobTableStartsAtTheRowDefaultsAndRefusesBytesAFileCannotHold)
{
    // The table is flat, four bytes to a knob, so byte f of knob k is at 4 * k + f.
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (settings().knobTable[(size_t) (4 * k + 0)], 0);
        EXPECT_EQ (settings().knobTable[(size_t) (4 * k + 1)], 65);
        EXPECT_EQ (settings().knobTable[(size_t) (4 * k + 2)], 0);
        EXPECT_EQ (settings().knobTable[(size_t) (4 * k + 3)], 127);
    }

    juce::ValueTree tree ("root");
    // Starting from the current values keeps the other properties valid, so the two changed below
    // are the only difference the load can see.
    settings().getGuiElementValues (tree, false);
    // The last two digits of the key are the knob and the byte within it: 9010 is knob 1, byte 0,
    // and 9073 is knob 7, byte 3.
    tree.setProperty ("ERMINE-9010", 200, nullptr);
    tree.setProperty ("ERMINE-9073", 99, nullptr);
    settings().setGuiElementValues (tree, juce::dontSendNotification);
    // A refused byte leaves the old value in place and does not stop the load, as the 99 behind it
    // still arrives.
    EXPECT_EQ (settings().knobTable[1 * 4 + 0], 0) << "200 is no MIDI byte";
    EXPECT_EQ (settings().knobTable[7 * 4 + 3], 99);
}

TEST_F (MartenSettingsPage, DefaultsAndLoadingSendNothingAndTreesRoundTrip)
{
    juce::ValueTree defaults ("root");
    // With true the tree is filled with the defaults, with false with what the controls hold now.
    settings().getGuiElementValues (defaults, true);
    EXPECT_EQ (defaults.getProperty ("MARTEN-0001"), juce::var (1));
    EXPECT_EQ (defaults.getProperty ("MARTEN-0002").toString(), "1");
    EXPECT_EQ (defaults.getProperty ("MARTEN-0028").toString(), "F0");
    EXPECT_EQ ((int) defaults.getProperty ("MARTEN-0049"), 100);
    // 43 control values plus 8 knobs of 4 bytes each.
    EXPECT_EQ (defaults.getNumProperties(), 43 + 32);
    EXPECT_TRUE (defaults.hasProperty ("ERMINE-9000"));
    EXPECT_TRUE (defaults.hasProperty ("ERMINE-9073"));

    // Moves a combo, a note choice and a knob byte away from their defaults; otherwise a load that
    // did nothing would pass the round trip.
    deliver (marten ({ 0x08, 0x01 }));
    deliver (marten ({ 0x2B, 0x30 }));
    deliver (marten ({ 0x5A, 0x03, 0x07 }));
    juce::ValueTree saved ("root");
    settings().getGuiElementValues (saved, false);
    EXPECT_FALSE (saved.hasProperty ("MARTEN-0016")) << "never shown: no value a load could take back";
    EXPECT_FALSE (saved.hasProperty ("MARTEN-0035")) << "never shown: no value a load could take back";

    // Resetting between saving and loading means the saved values can come back only through the
    // load.
    settings().setGuiDefaultValues (0);
    settle();
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (panel().getDisplay ("Status_BPM")->getText(), "--");

    settings().setGuiElementValues (saved, juce::dontSendNotification);
    juce::ValueTree again ("root");
    settings().getGuiElementValues (again, false);
    EXPECT_TRUE (again.isEquivalentTo (saved));
    // Checked by value as well, because two trees that both lost the knob byte would still be
    // equal. The key names knob 3, byte 1, set by the report above.
    EXPECT_EQ ((int) again.getProperty ("ERMINE-9031"), 7);
}

TEST_F (MartenSettingsPage, RestoreAndEraseAskFirst)
{
    auto& prompts = ScriptedPrompts::current();

    // The answers are used up in order, one for each question, so each button is confirmed on its
    // first click and declined on its second: four clicks, two messages.
    prompts.okAnswers = { true, false, true, false };
    for (auto* name : { "Restore Settings", "Restore Settings", "Erase All Data", "Erase All Data" })
        panel().getButton (name)->triggerClick();
    // triggerClick() posts the click to the message queue, so nothing has been asked or sent until
    // the queue has run.
    settle();

    ASSERT_EQ (environment.sent.size(), 2u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), wire ({ 0x76, 0x01 }));
    EXPECT_EQ (bytesOf (environment.sent[1].message), wire ({ 0x7D, 0x01 }));
    EXPECT_EQ (environment.sent[0].description, "Restore settings");
    EXPECT_EQ (environment.sent[1].description, "Restore settings");
    EXPECT_TRUE (prompts.wasShown ("Reset"));
}

TEST_F (MartenSettingsPage, NothingIsSentWhileSyncing)
{
    device.setStatus (DEVICE_SYNCING);
    // The notification is synchronous, so the combo's handler does run; it is the device's status
    // that must hold the message back.
    panel().getCombo ("Settings_Thru")->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());
}

//==============================================================================
using MartenGrid = MartenFixture;

TEST_F (MartenGrid, InsertingANoteSendsItsFourMessages)
{
    // Makes step 3 part of the sequence. The change is announced and sends a message of its own,
    // which is why the list is cleared afterwards.
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    environment.sent.clear();

    ASSERT_NE (insertWithMouse (grid (0), 67, 3), nullptr);
    // The add comes first because attribute and velocity refer to the note it creates. Row 67 is
    // note 127 - 67 = 0x3C, 0x03 is Standard and 0x7F full velocity. The ratchet message has no
    // note in it, since the ratchet belongs to the step.
    const std::vector<Bytes> expected { wire ({ 0x68, 0x00, 0x03, 0x3C }), wire ({ 0x6E, 0x00, 0x03, 0x3C, 0x03 }),
                                        wire ({ 0x69, 0x00, 0x03, 0x3C, 0x7F }), wire ({ 0x58, 0x00, 0x03, 0x01 }) };
    EXPECT_EQ (sentBytes(), expected);
}

TEST_F (MartenGrid, TheNinthNoteOfAStepAndThe513thOfASequenceAreRefused)
{
    // 64 steps of 8 notes make exactly the 512 a sequence may hold.
    sequencer().updateGuiElement (0x6B, 64, 0, juce::sendNotificationSync);

    for (int i = 0; i < 8; ++i)
        ASSERT_NE (insertWithMouse (grid (0), 40 + i, 2), nullptr);

    environment.sent.clear();
    EXPECT_EQ (insertWithMouse (grid (0), 60, 2), nullptr);
    EXPECT_FALSE (sequencer().addNote (0, 61, 2.0f, 1, 0.8f, 1.0f, Standard)) << "from data too";
    EXPECT_TRUE (environment.sent.empty());

    // Continues after the full step 2 and wraps with % 64 to steps 0 and 1. At 512 notes all 64
    // steps hold eight. A refused note ends the test here, where the loop would otherwise never
    // finish.
    for (int step = 3; grid (0).getNumNotes() < 512; ++step)
        for (int i = 0; i < 8 && grid (0).getNumNotes() < 512; ++i)
            ASSERT_TRUE (sequencer().addNote (0, 30 + i, (float) (step % 64), 1, 0.8f, 1.0f, Standard));

    EXPECT_EQ (insertWithMouse (grid (0), 100, 1), nullptr);
    // addNote() has put in hundreds of notes since the list was cleared, so this also shows that
    // notes added from data are not sent.
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (MartenGrid, MovesSendDeleteThenAddAndCannotOverfillAStep)
{
    sequencer().updateGuiElement (0x6B, 8, 1, juce::sendNotificationSync);
    auto* note = insertWithMouse (grid (1), 60, 2);
    ASSERT_NE (note, nullptr);
    environment.sent.clear();

    grid (1).moveNote (note, 62, 5.0f);
    // There is no message for a move, so the note is deleted at its old place and added whole at
    // the new one. Row 60 is note 0x43 and row 62 is 0x41. Deleting first keeps the note from
    // existing twice.
    const std::vector<Bytes> expected { wire ({ 0x6A, 0x01, 0x02, 0x43 }), wire ({ 0x68, 0x01, 0x05, 0x41 }),
                                        wire ({ 0x6E, 0x01, 0x05, 0x41, 0x03 }), wire ({ 0x69, 0x01, 0x05, 0x41, 0x7F }),
                                        wire ({ 0x58, 0x01, 0x05, 0x01 }) };
    EXPECT_EQ (sentBytes(), expected);

    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE (sequencer().addNote (1, 20 + i, 6.0f, 1, 0.8f, 1.0f, Standard));

    environment.sent.clear();
    // The limit has to be checked before anything is deleted: a refused move must leave the note
    // on step 5 and the controller uninformed.
    grid (1).moveNote (note, 62, 6.0f);
    EXPECT_EQ (note->start, 5.0f) << "a ninth note on step 6 is refused";
    EXPECT_TRUE (environment.sent.empty());

    const float drawnLength = note->length; // the gate's, as a read of the controller draws it
    grid (1).resizeNote (note, note->start, 3.0f);
    EXPECT_FLOAT_EQ (note->length, drawnLength) << "lengths cannot be changed";
}

TEST_F (MartenGrid, TiesBuildChainsWithoutSecondNotes)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    auto& g = grid (0);
    auto* first = insertWithMouse (g, 60, 1);
    auto* second = insertWithMouse (g, 60, 2);
    // Written straight into the note, so nothing is sent. It gives the second note an attribute
    // that the tie has to replace.
    second->attribute = Legato;
    environment.sent.clear();

    // A tie needs a partner on the next step in the same row. One is there already, so two
    // attribute messages are enough, 4 for the start and 6 for the end, and no note is added.
    ASSERT_TRUE (imp().getSequencerPage().getSequence (0).noteAttribute (TieStart, 0, first));
    EXPECT_EQ (first->attribute, TieStart);
    EXPECT_EQ (second->attribute, TieEnd);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x6E, 0x00, 0x01, 0x43, 0x04 }), wire ({ 0x6E, 0x00, 0x02, 0x43, 0x06 }) }));

    // Extending from the TieEnd onto a note already there joins it instead of adding a second.
    auto* third = insertWithMouse (g, 60, 3);
    environment.sent.clear();
    // The old end becomes the middle of the chain and the next note its new end, giving TieStart,
    // TieContinue, TieEnd on steps 1 to 3.
    ASSERT_TRUE (imp().getSequencerPage().getSequence (0).noteAttribute (TieEnd, 0, second));
    EXPECT_EQ (g.getNumNotes(), 3);
    EXPECT_EQ (second->attribute, TieContinue);
    EXPECT_EQ (third->attribute, TieEnd);

    // Extending into an empty step adds the TieEnd note there.
    environment.sent.clear();
    ASSERT_TRUE (imp().getSequencerPage().getSequence (0).noteAttribute (TieEnd, 0, third));
    EXPECT_EQ (g.getNumNotes(), 4);
    EXPECT_EQ (third->attribute, TieContinue);
    // The added note must be announced before its attribute, so the first message is the add on
    // step 4.
    EXPECT_EQ (sentBytes().front(), wire ({ 0x68, 0x00, 0x04, 0x43 }));

    // The last step cannot start a tie.
    auto* last = insertWithMouse (g, 50, 7);
    // With a length of 8, step 7 has no step behind it to hold the TieEnd.
    EXPECT_FALSE (imp().getSequencerPage().getSequence (0).noteAttribute (TieStart, 0, last));
    EXPECT_EQ (last->attribute, Standard);
}

TEST_F (MartenGrid, RatchetAndVelocityEditsSendOneMessage)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    auto* a = insertWithMouse (grid (0), 60, 4);
    insertWithMouse (grid (0), 61, 4);
    insertWithMouse (grid (0), 62, 4);
    environment.sent.clear();

    // The note is changed first and noteAttribute() called afterwards. It copies the ratchet to
    // the other notes of the step and sends one message for them all.
    a->ratchet = 3;
    ASSERT_TRUE (sequencer().getSequence (0).noteAttribute (Ratchet, 3, a));
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x58, 0x00, 0x04, 0x03 }) }));
    for (int i = 0; i < grid (0).getNumNotes(); ++i)
        EXPECT_EQ (grid (0).getNoteAt (i)->ratchet, 3);

    environment.sent.clear();
    a->velocity = 0.5f;
    // The value passed is 0, so the velocity is read from the note itself: 0.5 * 127 = 63.5 is cut
    // to 63, which is 0x3F.
    ASSERT_TRUE (sequencer().getSequence (0).noteAttribute (Velocity, 0, a));
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x69, 0x00, 0x04, 0x43, 0x3F }) }));
}

TEST_F (MartenGrid, TheDeleteKeyRemovesTheSelectedNotes)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    auto* a = insertWithMouse (grid (0), 60, 1);
    auto* b = insertWithMouse (grid (0), 61, 2);
    grid (0).selectNote (a, true);
    // false adds to the selection; with true the first note would be dropped from it and survive
    // the key press.
    grid (0).selectNote (b, false);
    environment.sent.clear();

    EXPECT_TRUE (grid (0).keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    // The removal is finished from the message queue and not within keyPressed(), hence the wait.
    ASSERT_TRUE (pumpUntil ([&] { return grid (0).getNumNotes() == 0; }, 60000));
    EXPECT_EQ (environment.sent.size(), 2u);
    for (auto& bytes : sentBytes())
        EXPECT_EQ (bytes[8], 0x6A);
}

//==============================================================================
using MartenSequencerPage = MartenFixture;

TEST_F (MartenSequencerPage, TabBarEditsSendTheirMessages)
{
    auto& bar = sequencer().getSequence (2).getTabBar();
    bar.getLengthSlider().setValue (16, juce::sendNotificationSync);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), wire ({ 0x6B, 0x02, 0x10 }));
    EXPECT_EQ (environment.sent[0].description, "Sequencer Length");
    EXPECT_EQ (grid (2).getNumSteps(), 16);

    environment.sent.clear();
    // Item ids are not always the bytes sent. JUCE keeps id 0 for "nothing selected", so RAND has
    // id 1 and is sent as 0. Swing 65 goes out as 0x41, but id 50, the off choice, as 0.
    bar.getGateCombo().setSelectedId (1, juce::sendNotificationSync);  // RAND
    bar.getSwingCombo().setSelectedId (65, juce::sendNotificationSync);
    bar.getSwingCombo().setSelectedId (50, juce::sendNotificationSync); // 0FF
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x6D, 0x02, 0x00 }), wire ({ 0x6C, 0x02, 0x41 }), wire ({ 0x6C, 0x02, 0x00 }) }));
    EXPECT_EQ (environment.sent[0].description, "Sequencer Gate");
    EXPECT_EQ (environment.sent[1].description, "Sequencer Swing");
}

TEST_F (MartenSequencerPage, AControllerLengthThatChangesNothingLeavesTheNextEditSent)
{
    deliver (marten ({ 0x6B, 0x03, 0x08 }));
    deliver (marten ({ 0x6B, 0x03, 0x08 })); // equal: no handler runs
    environment.sent.clear();

    // If the second report had left sending blocked while it waited for a handler to run, this
    // edit would be swallowed, even though it is on another sequence.
    sequencer().getSequence (4).getTabBar().getGateCombo().setSelectedId (40, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x6D, 0x04, 0x28 }) }));
}

TEST_F (MartenSequencerPage, SwingDefaultsAndOldTreesSelectTheOffChoice)
{
    auto& swing = sequencer().getSequence (0).getTabBar().getSwingCombo();
    // Selects something else first, so that finding "0FF" afterwards proves that the load chose
    // it.
    swing.setSelectedId (60, juce::dontSendNotification);

    juce::ValueTree seq ("Seq1");
    seq.setProperty ("MARTEN-0049", "OFF", nullptr);
    seq.setProperty ("name", "Seq1", nullptr);
    sequencer().readSequence (0, seq);
    EXPECT_EQ (swing.getText(), "0FF");

    // The stored default is spelled with the letter O, as the Ermine's; File > New still shows the choice.
    swing.setSelectedId (60, juce::dontSendNotification);
    device.setDefaultValues();
    EXPECT_EQ (swing.getText(), "0FF");
    EXPECT_EQ (swing.getItemText (0), "0FF");

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, true);
    // The default tree keeps the spelling with the letter O while the combo shows a zero, so
    // whatever reads a tree has to accept both.
    EXPECT_EQ (tree.getChildWithName ("Seq1").getProperty ("MARTEN-0049").toString(), "OFF");
    EXPECT_EQ (tree.getChildWithName ("Seq8").getProperty ("MARTEN-0050").toString(), "80%");
    EXPECT_EQ (tree.getProperty ("name").toString(), "default");
}

TEST_F (MartenSequencerPage, AStepRecordCarriesTheStepsNotesLastFirst)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    ASSERT_TRUE (sequencer().addNote (0, 67, 3.0f, 2, 0.8f, 1.0f, Standard));
    ASSERT_TRUE (sequencer().addNote (0, 60, 3.0f, 2, 0.8f, 0.5f, TieStart));

    // 8 notes, 8 velocities, 8 attributes and one ratchet: 3 * 8 + 1 = 25 bytes.
    unsigned char record[25];
    sequencer().fillStepRecord (0, 3, record);
    // The note added last comes first: row 60 is note 67 with velocity 63 and TieStart (4), then
    // row 67 is note 60 with 127 and Standard (3). Unused slots are zero, and attribute 0 marks
    // them as empty.
    EXPECT_EQ (Bytes (record, record + 25), (Bytes { 67, 60, 0, 0, 0, 0, 0, 0, 63, 127, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 0, 0, 0, 2 }));

    // Uses the filled buffer again, so the zeros expected below must have been written by this
    // call.
    sequencer().fillStepRecord (0, 4, record);
    EXPECT_EQ (Bytes (record, record + 25), Bytes (25, 0)) << "an empty step: ratchet 0";
}

//==============================================================================
using MartenProject = MartenFixture;

TEST_F (MartenProject, TheDeviceTreeRoundTripsSettingsKnobsAndSequences)
{
    deliver (marten ({ 0x08, 0x01 }));
    deliver (marten ({ 0x5C, 0x02, 0x40 }));
    // Sequence index 3, saved as "Seq4", gets length 12, gate 60% and swing 65%, none of them a
    // default, so the load has something to restore.
    deliver (marten ({ 0x6F, 0x03, 0x0C, 0x3C, 0x41 }));
    deliver (marten ({ 0x71, 0x03, 0x02, 0x02, 0x30, 0x31, 0x7F, 0x40, 0x03, 0x02 }));
    sequencer().setSequenceKnown (3, true); // as a sync that read it leaves it

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9023"), 0x40);
    EXPECT_EQ (tree.getNumChildren(), 8);
    const auto seq4 = tree.getChildWithName ("Seq4");
    // The order of the properties is checked along with their values, with the length first and
    // the name fourth.
    EXPECT_EQ (seq4.getPropertyName (0).toString(), "MARTEN-0048");
    EXPECT_EQ (seq4.getPropertyName (3).toString(), "name");
    EXPECT_EQ (seq4.getProperty ("notes").size(), 2);

    device.setDefaultValues();
    settle();
    // Confirms that the reset emptied the grid before the tree is loaded again.
    ASSERT_EQ (grid (3).getNumNotes(), 0);

    ASSERT_TRUE (device.setDeviceValues (&tree));
    settle();
    juce::ValueTree again ("root");
    device.getDeviceValues (again, false);
    EXPECT_TRUE (again.isEquivalentTo (tree));
}

TEST_F (MartenProject, ATreeWithoutMartenDataIsRefused)
{
    // The root has the expected type, so the refusal has to rest on the properties inside it.
    juce::ValueTree other ("root");
    other.setProperty ("petrel-0001", 3, nullptr);
    EXPECT_FALSE (device.setDeviceValues (&other));
}

TEST_F (MartenProject, AnImportKeepsTheNotesThatFitAndSaysHowManyWereLeftOut)
{
    TempFolder folder;
    juce::ValueTree seq ("Sequence");
    seq.setProperty ("MARTEN-0048", 4.0, nullptr);
    seq.setProperty ("MARTEN-0049", "0FF", nullptr);
    seq.setProperty ("MARTEN-0050", "40%", nullptr);
    seq.setProperty ("name", "SeqExp", nullptr);

    juce::Array<juce::var> notes;
    // Ten different rows on step 0, of which eight fit. With the row 300 below, 2 + 1 = 3 notes
    // are left out.
    for (int i = 0; i < 10; ++i)
        notes.add (juce::Array<juce::var> { 40 + i, 0.0, 1.0, 3, 1 });
    notes.add (juce::Array<juce::var> { 300, 1.0, 1.0, 3, 1 }); // no such row
    seq.setProperty ("notes", notes, nullptr);

    const auto file = folder / "ten.martenseq";
    {
        // The inner block closes the stream, so the file is complete before the import reads it.
        juce::FileOutputStream out (file);
        seq.writeToStream (out);
    }

    ScriptedPrompts::current().fileAnswers = { file };
    sequencer().importSequence (1);
    settle();

    EXPECT_EQ (grid (1).getNumNotes(), 8);
    // The file's gate of 40% sets the drawn length, as for a note that comes from the controller.
    EXPECT_FLOAT_EQ (grid (1).getNoteAt (0)->length, 0.4f);

    // Told once the write has ended, each reason apart: a full step is no note out of range.
    ASSERT_TRUE (pumpUntil ([] { return ScriptedPrompts::current().wasShown ("Sequence imported"); }, 60000));
    const auto message = ScriptedPrompts::current().shown.back().message;
    EXPECT_TRUE (message.startsWith ("3 notes")) << message;
    EXPECT_TRUE (message.contains ("1 with a note number outside 0 to 127 and 2 on a step that already held 8 notes")) << message;
    device.stopSync();
}

// Each reason a note is left out is named apart, and what reached the controller is counted in words a
// person reads ("none", "one"): a repeated pitch is no "velocity, kind or ratchet the controller cannot hold".
TEST_F (MartenProject, AnImportNamesEachReasonANoteWasLeftOut)
{
    const auto note = [] (juce::var row, double step) { return juce::var (juce::Array<juce::var> { row, step, 1.0, 3, 1 }); };

    const struct
    {
        const char* name;
        juce::Array<juce::var> notes;
        const char* said;
    } rows[] {
        { "not notes", { juce::var (5), juce::var (juce::Array<juce::var> { 40, 0.0 }) },
          "2 notes of the file were left out: 2 not written as a note. None of its notes were sent to the controller." },
        { "a pitch repeated on its step", { note (40, 0.0), note (40, 0.0) },
          "1 note of the file was left out: 1 repeating a pitch already on its step. The other one was sent to the controller." },
        { "a repeat and a row out of range", { note (40, 2.0), note (41, 2.0), note (40, 2.0), note (200, 3.0) },
          "2 notes of the file were left out: 1 with a note number outside 0 to 127 and 1 repeating a pitch already on its "
          "step. The other 2 were sent to the controller." },
    };

    TempFolder folder;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        juce::ValueTree seq ("Sequence");
        seq.setProperty ("MARTEN-0048", 16.0, nullptr);
        seq.setProperty ("name", "SeqExp", nullptr);
        seq.setProperty ("notes", row.notes, nullptr);

        const auto file = folder / "reasons.martenseq";
        // A JUCE FileOutputStream continues at the end of an existing file, so without this the
        // sequence of the previous row would still come first.
        file.deleteFile();
        {
            juce::FileOutputStream out (file);
            seq.writeToStream (out);
        }

        // Forgets the prompts of the previous row; otherwise the wait below would end at once on
        // the old message.
        ScriptedPrompts::current().reset();
        ScriptedPrompts::current().fileAnswers = { file };
        sequencer().importSequence (2);
        settle();

        ASSERT_TRUE (pumpUntil ([] { return ScriptedPrompts::current().wasShown ("Sequence imported"); }, 60000));
        EXPECT_EQ (ScriptedPrompts::current().shown.back().message, row.said);
        device.stopSync();
    }
}

TEST_F (MartenProject, ExportReplacesTheFileWhole)
{
    TempFolder folder;
    const auto file = folder / "old.martenseq";
    // Far longer than an exported sequence, so a file written over in place would keep a tail of x
    // characters.
    file.replaceWithText (juce::String::repeatedString ("x", 100000));

    ScriptedPrompts::current().fileAnswers = { file };
    ScriptedPrompts::current().okAnswers = { true }; // Replace
    sequencer().exportSequence (0);

    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    juce::String error;
    const auto tree = SequencerPage::parseSequenceFile (data.getData(), data.getSize(), error);
    ASSERT_TRUE (tree.isValid()) << error;
    // Length, swing, gate and name: an empty sequence gets no "notes" property at all.
    EXPECT_EQ (tree.getNumProperties(), 4) << "no notes";
    EXPECT_EQ (tree.getProperty ("name").toString(), "SeqExp");
}

TEST_F (MartenProject, ExportAsksBeforeTheAddedExtensionReplacesAFile)
{
    TempFolder folder;
    const auto victim = folder / "victim.martenseq";
    victim.replaceWithText ("kept");
    auto& prompts = ScriptedPrompts::current();

    // The file under the name typed is never the one written, so it is never asked about.
    (folder / "victim.txt").replaceWithText ("the name typed");

    // The three names lead to the same file: the extension is added, put in place of another, or
    // already there.
    for (auto typed : { "victim", "victim.txt", "victim.martenseq" })
    {
        prompts.reset();
        prompts.fileAnswers = { folder / typed };
        sequencer().exportSequence (0);
        // The file chooser is the first prompt and the question the second. No answer is scripted
        // for the question, which counts as a refusal and must leave the file alone.
        ASSERT_EQ (prompts.shown.size(), 2u) << typed;
        EXPECT_EQ (prompts.shown[1].title, "File already exists");
        EXPECT_TRUE (prompts.shown[1].message.contains ("\"victim.martenseq\"")) << prompts.shown[1].message;
        EXPECT_EQ (victim.loadFileAsString(), "kept") << typed;
    }

    prompts.reset();
    prompts.fileAnswers = { folder / "victim" };
    prompts.okAnswers = { true };
    sequencer().exportSequence (0);
    EXPECT_NE (victim.loadFileAsString(), "kept");
    EXPECT_EQ ((folder / "victim.txt").loadFileAsString(), "the name typed");
    prompts.reset();
}

TEST_F (MartenProject, ExportReachesWhatALinkPointsAtAndKeepsTheFilesPermissions)
{
    TempFolder folder;
    const auto work = folder / "work.martenseq";
    work.replaceWithText ("older sequence");
    // A mode unlike the usual one for new files, so a replacement that did not take over the
    // permissions would show.
    ASSERT_EQ (::chmod (work.getFullPathName().toRawUTF8(), 0640), 0);
    const auto link = folder / "link.martenseq";
    ASSERT_TRUE (work.createSymbolicLink (link, true));
    auto& prompts = ScriptedPrompts::current();

    prompts.reset();
    prompts.fileAnswers = { folder / "link" };
    prompts.okAnswers = { true };
    sequencer().exportSequence (0);

    // Renaming a finished file onto the link's path would turn the link into a plain file and
    // leave the older sequence in its target.
    EXPECT_TRUE (link.isSymbolicLink());
    juce::MemoryBlock data;
    ASSERT_TRUE (work.loadFileAsData (data));
    juce::String error;
    EXPECT_TRUE (SequencerPage::parseSequenceFile (data.getData(), data.getSize(), error).isValid()) << error;
    struct stat info;
    ASSERT_EQ (::stat (work.getFullPathName().toRawUTF8(), &info), 0);
    // The mask removes the file type bits from st_mode and leaves the permission bits.
    EXPECT_EQ (info.st_mode & 07777, 0640u);

    // A dangling link is refused with its reason and stays as it was.
    const auto dangling = folder / "dangling.martenseq";
    ASSERT_TRUE ((folder / "gone.martenseq").createSymbolicLink (dangling, true));
    prompts.reset();
    prompts.fileAnswers = { dangling };
    sequencer().exportSequence (0);
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().title, "Cannot export sequence");
    EXPECT_TRUE (prompts.shown.back().message.contains ("which does not exist")) << prompts.shown.back().message;
    EXPECT_TRUE (dangling.isSymbolicLink());
    // Opening the link for writing would have created its target, so the target must still be
    // absent after the refusal.
    EXPECT_FALSE ((folder / "gone.martenseq").exists());
    prompts.reset();
}
