/*
 * Plays both sides of a Lark: a person editing the grid and the settings, and the controller
 * sending messages. Edits made with notifications on must show up as exact bytes in
 * environment.sent, while messages passed to deliver must change the grid or the settings and
 * leave that list empty. The list keeps growing, so a test clears it after its own set-up and
 * before the step it checks. Set-up that posts work needs settle or pumpMessages before the result
 * is read.
 */
#include "../../solvane_core/sequencer/SequencerModelFixture.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"

using namespace Solvane;
using ferrocast::widgets::Standard;

namespace
{
// Stands in front of the command byte in both directions: lark uses it for what the controller
// sends, wire for what the editor is expected to send.
const Bytes larkHeader { 0x00, 0x6A, 0x3C, 0x7F, 0x42 };

// The first number is the command, the rest its payload, each a byte on the wire.
inline juce::MidiMessage lark (std::initializer_list<int> commandAndPayload)
{
    return sequencerMessage (larkHeader, commandAndPayload);
}

inline Bytes wire (std::initializer_list<int> commandAndPayload)
{
    return bytesOf (lark (commandAndPayload));
}

using E = LarkDevSetV010100Types::LarkDevSetV010100ElemType;
} // namespace

// Adds nothing of its own: it ties the shared fixture to the Lark and its V010100 implementation,
// so the bytes below are that protocol's.
class LarkDeviceTest : public SequencerModelFixture<LarkDevice, LarkDeviceImpV010100>
{
};

TEST_F (LarkDeviceTest, GridEditsGoOutOneMessageEach)
{
    // Arguments are command, value and sequence: eight steps for sequence 0. The notification can
    // itself send a message, hence the clear that follows.
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    environment.sent.clear();

    ASSERT_NE (insertWithMouse (grid (0), 67, 2), nullptr);
    // One click makes four messages, and comparing whole vectors fixes their order: the note
    // (0x68), its property (0x6E), its velocity (0x69) and the step's ratchet (0x58). The grid's
    // 67 goes out as 0x3C, which is 60, so the number the grid takes lies 7 above the byte sent.
    const std::vector<Bytes> expected { wire ({ 0x68, 0x00, 0x02, 0x3C }), wire ({ 0x6E, 0x00, 0x02, 0x3C, 0x03 }),
                                        wire ({ 0x69, 0x00, 0x02, 0x3C, 0x7F }), wire ({ 0x58, 0x00, 0x02, 0x01 }) };
    EXPECT_EQ (sentBytes(), expected);

    // The length of the third tab goes out as its own message.
    environment.sent.clear();
    sequencer().getSequence (2);
    auto* length = dynamic_cast<juce::Slider*> (sequencer().findElement (0x6B, 2));
    ASSERT_NE (length, nullptr);
    length->setValue (16.0, juce::sendNotificationSync);
    // The sequence comes first and counts from 0, so the third is 0x02, then the length: 16 is
    // 0x10.
    EXPECT_EQ (sentBytes(), std::vector<Bytes> { wire ({ 0x6B, 0x02, 0x10 }) });
}

TEST_F (LarkDeviceTest, AStepHoldsEightNotesAndAMoveOntoAFullStepIsRefused)
{
    // The full 64 steps, so that steps 2 and 5 both lie inside the sequence.
    sequencer().updateGuiElement (0x6B, 64, 0, juce::sendNotificationSync);

    for (int i = 0; i < 8; ++i)
        ASSERT_NE (insertWithMouse (grid (0), 40 + i, 2), nullptr);

    environment.sent.clear();
    // The ninth note of the step gives no note object and sends nothing, so the editor and the
    // controller stay alike.
    EXPECT_EQ (insertWithMouse (grid (0), 60, 2), nullptr);
    EXPECT_TRUE (environment.sent.empty());

    auto* other = insertWithMouse (grid (0), 60, 5);
    ASSERT_NE (other, nullptr);
    // Placing the note on step 5 was allowed and sent its own messages. They are cleared so that
    // only the refused move is judged.
    environment.sent.clear();
    grid (0).moveNote (other, 60, 2.0f);
    EXPECT_EQ (other->start, 5.0f);
    EXPECT_TRUE (environment.sent.empty());

    // The record is filled for sequence 0, step 2. With eight notes held, each of the bytes 16 to
    // 23 must be in use.
    unsigned char record[25] = {};
    sequencer().fillStepRecord (0, 2, record);
    for (int i = 0; i < 8; ++i)
        EXPECT_NE (record[16 + i], 0) << "slot " << i;
}

TEST_F (LarkDeviceTest, ControllerEditsChangeTheGridAndSendNothing)
{
    sequencer().updateGuiElement (0x6B, 16, 1, juce::sendNotificationSync);
    environment.sent.clear();

    deliver (lark ({ 0x68, 0x01, 0x03, 0x40 }));
    // Payload is sequence, step and note, so 0x40 is note 64 on step 3 of the second sequence.
    // 0x6A with the same three bytes takes it away again.
    EXPECT_EQ (grid (1).getNumNotes(), 1);
    deliver (lark ({ 0x6A, 0x01, 0x03, 0x40 }));
    EXPECT_EQ (grid (1).getNumNotes(), 0);

    // A step record of two notes: sequence, step, ratchet, 2 notes, 2 velocities, 2 attributes.
    deliver (lark ({ 0x71, 0x01, 0x04, 0x02, 60, 62, 127, 64, 0x03, 0x02 }));
    // After sequence, step and ratchet come six bytes, and three for each note make two notes. The
    // bytes are grouped by kind, not by note.
    EXPECT_EQ (grid (1).getNumNotes(), 2);

    // One that clears the step removes its notes without telling the controller.
    deliver (lark ({ 0x71, 0x01, 0x04, 0x01 }));
    EXPECT_EQ (grid (1).getNumNotes(), 0);

    deliver (lark ({ 0x6B, 0x01, 0x0C }));
    EXPECT_EQ ((double) sequencer().getCurrentValue (0x6B, 1), 12.0);
    // Sending any of this back would return the controller's own edits to it.
    EXPECT_TRUE (environment.sent.empty());
}

// A note the controller adds carries neither velocity nor length: full velocity, the step's ratchet,
// the Gate's length, and the Lark's default 90 % when the Gate shows no choice, never a length of 0.
TEST_F (LarkDeviceTest, AControllerNoteTakesTheGatesLengthOrTheDefault)
{
    sequencer().updateGuiElement (0x6B, 16, 2, juce::sendNotificationSync);
    auto* gate = dynamic_cast<juce::ComboBox*> (sequencer().findElement (0x6D, 2));
    ASSERT_NE (gate, nullptr);
    // Id 0 is how a JUCE combo box shows no choice. Without a notification the change itself sends
    // nothing.
    gate->setSelectedId (0, juce::dontSendNotification);

    deliver (lark ({ 0x68, 0x02, 0x05, 0x40 }));
    ASSERT_EQ (grid (2).getNumNotes(), 1);
    EXPECT_FLOAT_EQ (grid (2).getNoteAt (0)->length, 0.9f);
    EXPECT_FLOAT_EQ (grid (2).getNoteAt (0)->velocity, 1.0f);
    EXPECT_EQ (grid (2).getNoteAt (0)->ratchet, 1);
}

TEST_F (LarkDeviceTest, BytesTheControllerCannotHoldAreDropped)
{
    environment.sent.clear();
    deliver (lark ({ 0x68, 0x08, 0x03, 0x40 }));      // a ninth sequence
    deliver (lark ({ 0x68, 0x00, 0x40, 0x40 }));      // step 64
    deliver (lark ({ 0x6B, 0x00, 0x41 }));            // a length above 64
    // Well formed but for its sequence, 9, where only 0 to 7 exist.
    deliver (lark ({ 0x71, 0x09, 0x00, 0x01, 60, 127, 3 }));

    for (int s = 0; s < 8; ++s)
        EXPECT_EQ (grid (s).getNumNotes(), 0);
    // The refused 65 must not get through. Only the upper bound is checked, not which length
    // stays.
    EXPECT_LE ((double) sequencer().getCurrentValue (0x6B, 0), 64.0);

    // A status report that unpacks past 32 bytes shows nothing.
    std::initializer_list<int> longReport { 0x70, 0x00, 0x04, 0x00, 0x00, 0x70, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    deliver (lark (longReport));
    EXPECT_EQ (settings().getGuiElementVal (E::Status_BPM, false).toString(), "--");
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (LarkDeviceTest, AnOutChannelTheListCannotShowIsKeptAsReportedAndNothingAbove7FIsSent)
{
    auto* out = settings().getPanel().getCombo ((int) E::Settings_OutChannel);
    // A known choice first, so the text read below can only come from the report.
    out->setSelectedId (6, juce::dontSendNotification);

    deliver (lark ({ 0x16, 0x10 }));
    EXPECT_EQ (out->getText(), "Other (16)") << "16 is no channel of the list: shown as reported";
    EXPECT_TRUE (settings().getWritableValue (0x16).isVoid()) << "and never written";

    out->setSelectedId (0, juce::dontSendNotification);
    // With nothing selected there is still a number to give, and a MIDI data byte has seven bits,
    // so it may not pass 0x7F.
    EXPECT_LE ((int) settings().getGuiElemMidiValue (0x16), 0x7F);
}

TEST_F (LarkDeviceTest, ParameterRepliesAreShownNeverEchoed)
{
    environment.sent.clear();
    deliver (lark ({ 0x08, 0x01 }));
    deliver (lark ({ 0x21, 0x7E }));
    deliver (lark ({ 0x46, 0x01 }));

    EXPECT_EQ (settings().getGuiElementVal (E::Settings_Thru, false).toString(), "On");
    EXPECT_EQ (settings().getGuiElementVal (E::Transposition_InputChannel, false).toString(), "None");
    // A reply does more than set its own widget: this value of 0x46 also disables a combo box that
    // depends on it.
    EXPECT_FALSE (settings().getPanel().getCombo ((int) E::Pitch_OneVMidiNote)->isEnabled());
    EXPECT_TRUE (environment.sent.empty());
}

TEST (LarkSettingsPage, NothingIsSentBeforeTheFirstFill)
{
    ScriptedPrompts::current().reset();
    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    LarkDevice device { new LarkDeviceImpV010100 (&environment) };
    // Marked ready, so the silence below comes from the unfilled page and not from a device that
    // is busy.
    device.setStatus (DEVICE_READY);
    auto& imp = dynamic_cast<LarkDeviceImpV010100&> (*device.getImplementation());
    auto& page = imp.getSettingsPage();

    page.getPanel().getCombo ((int) E::Settings_Thru)->setSelectedItemIndex (1, juce::sendNotificationSync);
    page.getPanel().getSlider ((int) E::LED_Slider)->setValue (90.0, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());

    // Counts as the first fill. Messages are pumped before the check so that posted work has had
    // its chance to send.
    device.setDefaultValues();
    pumpMessages (20);
    EXPECT_TRUE (environment.sent.empty()) << "the defaults are not sent either";

    // The same choice as before the fill. It counts as a change because the defaults moved the box
    // away from it: a JUCE combo box does not notify when its selection stays the same.
    page.getPanel().getCombo ((int) E::Settings_Thru)->setSelectedItemIndex (1, juce::sendNotificationSync);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), wire ({ 0x08, 0x01 }));
    EXPECT_EQ (environment.sent[0].description, "MIDI Channel Settings Thru");
}

TEST_F (LarkDeviceTest, TheDeviceTreeRoundTripsAndATreeWithoutLarkDataIsRefused)
{
    // As after a sync: the editor holds what the controller holds.
    for (int s = 0; s < 8; ++s)
        sequencer().setSequenceKnown (s, true);

    sequencer().updateGuiElement (0x6B, 8, 3, juce::sendNotificationSync);
    ASSERT_NE (insertWithMouse (grid (3), 60, 1), nullptr);
    settings().getPanel().getCombo ((int) E::Mod_MaxVoltage)->setSelectedItemIndex (7, juce::sendNotificationSync);

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    // One child for each of the eight sequences, while a setting is a property of the tree itself,
    // stored as its shown text.
    EXPECT_EQ (tree.getNumChildren(), 8);
    EXPECT_EQ (tree.getProperty ("Lark-0031").toString(), "12 V");

    // Empties the grid, so the note found after the load must come from the tree.
    device.setDefaultValues();
    settle();
    EXPECT_EQ (grid (3).getNumNotes(), 0);

    ASSERT_TRUE (device.setDeviceValues (&tree));
    settle();
    EXPECT_EQ (grid (3).getNumNotes(), 1);
    EXPECT_EQ (settings().getGuiElementVal (E::Mod_MaxVoltage, false).toString(), "12 V");

    juce::ValueTree foreign ("root");
    foreign.setProperty ("MARTEN-0001", 3, nullptr);
    EXPECT_FALSE (device.setDeviceValues (&foreign));
    settle();
    // Refusal has to come before anything is cleared: the note loaded above is still there.
    EXPECT_EQ (grid (3).getNumNotes(), 1);
}

TEST_F (LarkDeviceTest, NothingIsSentWhileATransferRuns)
{
    device.setStatus (DEVICE_SYNCING);
    settings().getPanel().getCombo ((int) E::Settings_Thru)->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getPanel().getSlider ((int) E::LED_Slider)->setValue (90.0, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());

    // While the sync waits for an answer, a person's edit goes out.
    device.setStatus (WAITING_DEVICE_ANSWER);
    // The box did move to index 1 during the transfer, only unsent, so going back to 0 is a real
    // change and sends 0x00.
    settings().getPanel().getCombo ((int) E::Settings_Thru)->setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), std::vector<Bytes> { wire ({ 0x08, 0x00 }) });
}
