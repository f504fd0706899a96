/*
 * Checks the Ermine device from both ends: messages delivered as if by the controller must change
 * pages, tables and status, and edits on the pages must turn up in environment.sent as exact
 * bytes. Where the setup itself sends something, the list is cleared before the step under test.
 * The job tests call tick() themselves and set the status between calls, in place of a controller
 * that answers. The project tests carry values through trees and files to another device or tab,
 * and the layout tests measure and paint the panel.
 */
#include "ErmineFixture.h"
#include "ermine/ErmineBootloaderJobV010800.h"
#include "ermine/ErmineClasses.h"
#include "ermine/ErmineModelV010800.h"

#include <cstring>
#include <set>

using namespace Solvane;
using namespace ferrocast::widgets;

namespace
{
// Builds a 0x70 report: a leading 4, then the float's four bytes, least significant first. For
// 120.7 the bits are 0x42F16666, so the data is 4, 0x66, 0x66, 0xF1, 0x42. Copying with memcpy
// reads the bits without breaking the aliasing rules, and the shifts fix the byte order whatever
// the machine's own order is.
juce::MidiMessage tempoReport (float bpm)
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &bpm, sizeof (bits));
    const unsigned char data[] = { 4, (unsigned char) (bits & 0xff), (unsigned char) ((bits >> 8) & 0xff),
                                   (unsigned char) ((bits >> 16) & 0xff), (unsigned char) (bits >> 24) };
    return Ermine::createSysExMessage (0x70, data, 5);
}
} // namespace

//==============================================================================
using ErmineReplies = ErmineFixture;

// A row puts the device in one status, delivers one reply and names the status that must follow.
// Answers to a request move WAITING_DEVICE_ANSWER on to DEVICE_SYNCING, and a short header or a
// short step does so too. A short setting, a velocity or attribute report and a reply with another
// model's header leave the device waiting.
TEST_F (ErmineReplies, RepliesChangeWhatTheyNameAndMoveTheStatus)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage reply;
        DeviceStatus before, after;
    };

    // The two rows with DEVICE_SYNC_STOPPING differ on purpose in the expected result: a setting
    // puts the status back to DEVICE_SYNCING, while a knob answer leaves the stop standing.
    const Case cases[] = {
        { "setting answer", ermine ({ 0x08, 0x01 }), WAITING_DEVICE_ANSWER, DEVICE_SYNCING },
        { "setting while stopping", ermine ({ 0x08, 0x01 }), DEVICE_SYNC_STOPPING, DEVICE_SYNCING },
        { "short setting", ermine ({ 0x08 }), WAITING_DEVICE_ANSWER, WAITING_DEVICE_ANSWER },
        { "knob answer", ermine ({ 0x5A, 0x01, 0x05, 0x09 }), WAITING_DEVICE_ANSWER, DEVICE_SYNCING },
        { "knob while stopping", ermine ({ 0x5A, 0x01, 0x05, 0x09 }), DEVICE_SYNC_STOPPING, DEVICE_SYNC_STOPPING },
        { "preset answer", ermine ({ 0x5E, 0x00, 0x01, 0x03, 0x18 }), WAITING_DEVICE_ANSWER, DEVICE_SYNCING },
        { "short header", ermine ({ 0x6F, 0x02, 0x10 }), WAITING_DEVICE_ANSWER, DEVICE_SYNCING },
        { "short step", ermine ({ 0x71 }), WAITING_DEVICE_ANSWER, DEVICE_SYNCING },
        { "velocity report", ermine ({ 0x69, 0x00, 0x01, 0x3C, 0x40 }), WAITING_DEVICE_ANSWER, WAITING_DEVICE_ANSWER },
        { "attribute report", ermine ({ 0x6E, 0x00, 0x01, 0x3C, 0x03 }), WAITING_DEVICE_ANSWER, WAITING_DEVICE_ANSWER },
        { "status during bootloader request", ermine ({ 0x74, 0x01 }), WAITING_BOOTLOADER_ANSWER, FIRMWARE_BOOLOADER_REQUESTED },
        { "another model", ermine ({ 0x08, 0x01 }, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F }), WAITING_DEVICE_ANSWER,
          WAITING_DEVICE_ANSWER },
    };

    for (const auto& c : cases)
    {
        device.setStatus (c.before);
        deliver (c.reply);
        EXPECT_EQ (device.getStatus(), c.after) << c.name;
    }

    // The knob table has 32 entries per bank, eight slots of four values. The reply names bank 1,
    // slot 5 and value 9, and 0x5A addresses the second value of a slot, hence 32 + 5 * 4 + 1 =
    // 53. The preset reply counts channels from 1, so channel 3 lands at index 2 with 0x18 = 24.
    EXPECT_EQ (settings().knobValues[32 + 5 * 4 + 1], 9);
    EXPECT_EQ (settings().channelPresets[2], 24);
    EXPECT_TRUE (environment.sent.empty()) << "nothing is sent back";
}

TEST_F (ErmineReplies, VersionsTempoAndTablesAreRead)
{
    // After the command byte come two groups of three bytes: 01 00 02 is read as bootloader
    // version 0x010002 and 01 08 01 as firmware version 0x010801. The second message lacks the
    // last byte, so it must add no report.
    deliver (ermine ({ 0x00, 0x01, 0x00, 0x02, 0x01, 0x08, 0x01 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010002);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010801);
    EXPECT_EQ (device.getFirmwareVersion(), 0x010801);

    deliver (ermine ({ 0x00, 0x01, 0x00, 0x02, 0x01, 0x08 }));
    EXPECT_EQ (environment.firmwareReports.size(), 1u) << "a short product reply is ignored";

    // The label shows the tempo with its fraction cut off, not rounded: 120.7 reads 120. Infinity
    // has no whole number to show, so the text from the previous report has to stay.
    deliver (tempoReport (120.7f));
    EXPECT_EQ (settings().getTempoLabel().getText(), "120");
    deliver (tempoReport (std::numeric_limits<float>::infinity()));
    EXPECT_EQ (settings().getTempoLabel().getText(), "120");

    // Sequence 8 and channel 16 (0x10) address the last of the 144 presets, 8 * 16 + 15 = 143, and
    // 0x7F is the largest value a data byte can carry.
    deliver (ermine ({ 0x5E, 0x01, 0x08, 0x10, 0x7F }));
    EXPECT_EQ (settings().channelPresets[8 * 16 + 15], 127);
    deliver (ermine ({ 0x5E, 0x01, 0x09, 0x01, 0x05 })); // no ninth sequence
    deliver (ermine ({ 0x5E, 0x00, 0x01, 0x11, 0x05 })); // no channel 17
    deliver (ermine ({ 0x5A, 0x02, 0x01, 0x05 }));       // no bank C
    // The three refused messages carry a 5 as a marker. Counting it over both whole tables also
    // catches a write that went to a wrong index, which a look at one entry would miss.
    EXPECT_EQ (std::count (settings().channelPresets.begin(), settings().channelPresets.end(), 5), 0);
    EXPECT_EQ (std::count (settings().knobValues.begin(), settings().knobValues.end(), 5), 0);

    // Bank A shown: a knob of column 3 shows at once.
    deliver (ermine ({ 0x5A, 0x00, 0x02, 0x09 }));
    EXPECT_EQ (settings().getCombo ("Program_Knob3Channel")->getText(), "9");
}

TEST_F (ErmineReplies, StepRecordsRaiseTheLengthAndControllerBytesBeyondItsRangeAreDropped)
{
    // The header names sequence 2, length 0x10 = 16 and gate 0x28 = 40. Both values matter to the
    // step record that follows, which extends the length and takes its note length from the gate.
    deliver (ermine ({ 0x6F, 0x02, 0x10, 0x28, 0x00 }));
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 2), 16);
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 2).toString(), "40%");

    // After sequence, step and ratchet the record holds three groups of equal size: notes,
    // velocities and attributes, here with eight slots each. Slots with note 0 add nothing, so two
    // notes appear. Steps count from 0, so step 20 raises the length from 16 to 21, and the 40%
    // gate gives the notes a length of 0.4.
    deliver (ermine ({ 0x71, 0x02, 20, 1, 60, 62, 0, 0, 0, 0, 0, 0, 127, 64, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 2), 21);
    EXPECT_EQ (grid (2).getNumNotes(), 2);
    EXPECT_FLOAT_EQ (grid (2).getNoteAt (0)->length, 0.4f);

    // Steps run from 0 to 63 and a length goes up to 64, so these four messages are each out of
    // range, the last with 0x50 = 80. A refused message must leave the two notes and the length of
    // 21 as they were, with no clamping to the nearest legal value.
    deliver (ermine ({ 0x71, 0x02, 64, 1, 60, 127, 3 }));   // step 64
    deliver (ermine ({ 0x6B, 0x02, 65 }));                  // length 65
    deliver (ermine ({ 0x68, 0x02, 70, 60 }));              // step 70
    deliver (ermine ({ 0x6F, 0x02, 0x50, 0x28, 0x00 }));    // header length 80
    EXPECT_EQ (grid (2).getNumNotes(), 2);
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 2), 21);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (ErmineReplies, ControllerNoteReportsAndDeletionsAreNotEchoed)
{
    // The list is cleared after the length is set with a notification, so an entry found later can
    // come from nothing but the two controller messages below.
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    environment.sent.clear();

    deliver (ermine ({ 0x68, 0x00, 0x03, 0x3C }));
    EXPECT_EQ (grid (0).getNumNotes(), 1);
    deliver (ermine ({ 0x6A, 0x00, 0x03, 0x3C }));
    EXPECT_EQ (grid (0).getNumNotes(), 0);
    EXPECT_TRUE (environment.sent.empty()) << "neither the note nor its deletion goes back";
}

TEST_F (ErmineReplies, RestoreAcknowledgementsStartAFullRead)
{
    // No call from the test starts this sync: the arrival of 0x7D does. The thread is stopped at
    // the end so that it does not run on after the check.
    deliver (ermine ({ 0x7D, 0x01 }));
    ASSERT_NE (imp().getSyncThread(), nullptr);
    EXPECT_EQ (imp().getSyncThread()->getTitle(), "Syncing...");
    imp().stopSync();
}

//==============================================================================
TEST_F (ErmineReplies, TheRepliesAreNotLoggedAndEveryAnswerMovesTheSyncOn)
{
    // Clearing the log first means that a line found afterwards was written while this reply was
    // handled.
    quietLog.lines.clear();
    deliver (ermine ({ 0x16, 0x03 }));
    EXPECT_TRUE (quietLog.lines.isEmpty()) << quietLog.lines.joinIntoString ("\n");

    const auto reports = environment.firmwareReports.size();
    // Seven header bytes and these eight make the 15 the message speaks of. The surplus byte at
    // the end must not change the firmware version that is read.
    deliver (ermine ({ 0x00, 0x01, 0x00, 0x02, 0x01, 0x08, 0x01, 0x09 }));
    ASSERT_EQ (environment.firmwareReports.size(), reports + 1) << "a product reply of 15 bytes counts";
    EXPECT_EQ (environment.firmwareReports.back().firmwareVersion, 0x010801);

    for (auto message : { ermine ({ 0x6F, 0x00, 0x10, 0x50 }), ermine ({ 0x71, 0x00 }), ermine ({ 0x59, 0x02, 0x03, 0x10 }) })
    {
        // The status goes back to waiting in each round. Otherwise the second and third message
        // would pass on the result of the first.
        device.setStatus (WAITING_DEVICE_ANSWER);
        deliver (message);
        EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << message.getDescription();
    }

    device.setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
    deliver (ermine ({ 0x02, 0x00 }));
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE) << "only the bootloader acknowledges a firmware block";

    // A note the controller adds starts with ratchet 1, whatever its step holds.
    deliver (ermine ({ 0x71, 0x02, 0x04, 0x03, 0x30, 0x40, 0x03 }));
    deliver (ermine ({ 0x68, 0x02, 0x04, 0x3C }));
    ASSERT_EQ (grid (2).getNumNotes(), 2);
    EXPECT_EQ (grid (2).getNoteAt (0)->ratchet, 3);
    EXPECT_EQ (grid (2).getNoteAt (1)->ratchet, 1);
    device.setStatus (DEVICE_READY);
}

using ErmineSettingsPage = ErmineFixture;

TEST_F (ErmineSettingsPage, EditsSendTheirSetsAndKnobEditsAreStoredFirst)
{
    // Five edits give four messages, because the two of Mod_MaxVoltage yield one between them;
    // JUCE does not call a listener when the selection stays the same. What goes out need not be
    // the index: the pedal's first entry is sent as 1, and G8, the last of the 128 notes, as 0x7F
    // = 127.
    settings().getCombo ("Settings_Thru")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getCombo ("SustainPedal_Function")->setSelectedItemIndex (0, juce::sendNotificationSync); // Hold Keys
    settings().getCombo ("Mod_MaxVoltage")->setSelectedItemIndex (0, juce::sendNotificationSync);
    settings().getCombo ("Mod_MaxVoltage")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getCombo ("Transposition_CenterPitch")->setText ("G8", juce::sendNotificationSync);

    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x08, 0x01 }), ermineWire ({ 0x10, 0x01 }), ermineWire ({ 0x4F, 0x06 }),
                                                  ermineWire ({ 0x2B, 0x7F }) }));
    EXPECT_EQ (environment.sent[0].description, "MIDI Channel Settings Thru");

    // Bank B, knob 2 in its shifted layer, CC 64.
    environment.sent.clear();
    // Three edits give two messages: the bank is sent, while the choice of layer changes just what
    // the page shows. The slot is the knob's index plus 4 for the shifted layer, so knob 2 becomes
    // 1 + 4 = 5. Its CC is the first value of the slot and is stored at 32 + 5 * 4 = 52.
    settings().getCombo ("Program_CCBank")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getSlider ("Program_Knob2CC")->setValue (64, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x7A, 0x01 }), ermineWire ({ 0x59, 0x01, 0x05, 0x40 }) }));
    EXPECT_EQ (environment.sent[1].description, "Programmable Knob2CC");
    EXPECT_EQ (settings().knobValues[32 + 5 * 4], 64);

    // Away and back: the edit is still shown, and a saved tree keeps it.
    settings().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (0, juce::sendNotificationSync);
    // The other layer has a slot of its own, which holds 0 here. An edit that had been sent but
    // not stored in the table would be gone after the second switch.
    EXPECT_EQ (settings().getSlider ("Program_Knob2CC")->getValue(), 0.0);
    settings().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (settings().getSlider ("Program_Knob2CC")->getValue(), 64.0);

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    // Knob keys are 9000 plus 100 per bank, 10 per slot and 1 per value within the slot. Bank 1,
    // slot 5, value 0 gives 9150.
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9150"), 64);
}

TEST_F (ErmineSettingsPage, PresetEditsAreStoredAndChannelTenIsTheDrumKit)
{
    // The sequence and channel boxes count from 0 by index but go out counted from 1: index 2
    // becomes 3 and index 15 becomes 0x10. In this saving mode the presets of sequence 3 start at
    // 3 * 16, since the first sixteen entries belong to the other mode, so channel 16 is entry 63.
    // The choices are made first and their messages cleared, leaving the value edit alone in the
    // list.
    settings().getCombo ("sequence_savingMode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getCombo ("channel_sequnece")->setSelectedItemIndex (2, juce::sendNotificationSync);
    settings().getCombo ("channel_channel")->setSelectedItemIndex (15, juce::sendNotificationSync);
    environment.sent.clear();
    settings().getSlider ("channel_value")->setValue (10, juce::sendNotificationSync);

    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x5E, 0x01, 0x03, 0x10, 0x0A }) }));
    EXPECT_EQ (settings().channelPresets[3 * 16 + 15], 10);

    // Index 9 is channel 10, whose name label reads as a drum kit instead of an instrument. Going
    // back to channel 16 must show the stored 10 again, which proves that passing through another
    // channel does not overwrite it.
    settings().getCombo ("channel_channel")->setSelectedItemIndex (9, juce::sendNotificationSync);
    EXPECT_EQ (settings().getPresetName().getText(), "Standard Drum");
    settings().getCombo ("channel_channel")->setSelectedItemIndex (15, juce::sendNotificationSync);
    EXPECT_EQ (settings().getSlider ("channel_value")->getValue(), 10.0);
}

TEST_F (ErmineSettingsPage, HostModeAsksAndANoSendsNothing)
{
    auto* usb = settings().getCombo ("Settings_UsbDetection");
    usb->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x51, 0x02, 0x01 }) }));

    environment.sent.clear();
    // A refusal puts the box back to Device. That matters for the second try as well: if the box
    // still showed the refused entry, selecting it again would be no change for JUCE and nothing
    // would be asked.
    ScriptedPrompts::current().okAnswers = { false };
    usb->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (usb->getText(), "Device") << "the box shows what the controller runs";

    ScriptedPrompts::current().okAnswers = { true };
    usb->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x51, 0x01, 0x01 }) }));
}

TEST_F (ErmineSettingsPage, ResetsAskFirstAndNothingIsSentWhileSyncingOrBeforeTheFirstFill)
{
    // The answers are used in order: the first click is refused, the next two are accepted.
    // triggerClick() posts the click instead of running it, so settle() has to come before the
    // list is looked at. Of the two messages, 0x7D belongs to Erase All Data and 0x76 to Restore
    // Settings.
    ScriptedPrompts::current().okAnswers = { false, true, true };
    settings().getButton ("Erase All Data")->triggerClick();
    settle();
    EXPECT_TRUE (environment.sent.empty());
    settings().getButton ("Erase All Data")->triggerClick();
    settle();
    settings().getButton ("Restore Settings")->triggerClick();
    settle();
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x7D, 0x01 }), ermineWire ({ 0x76, 0x01 }) }));
    EXPECT_EQ (environment.sent[0].description, "Restore settings");

    environment.sent.clear();
    // The slider moves but its message is held back, since an edit sent now would fall between the
    // sync's own requests and answers.
    device.setStatus (DEVICE_SYNCING);
    settings().getSlider ("LED_Slider")->setValue (30, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());

    // A second device is needed because the fixture's page has already had its values filled in.
    // DEVICE_READY is set on it so that the missing fill is the one reason left for the edit not
    // to go out.
    FakeAppEnvironment other;
    ErmineDevice fresh { new ErmineDeviceImpV010800 (&other) };
    auto& page = dynamic_cast<ErmineDeviceImpV010800&> (*fresh.getImplementation()).getSettingsPage();
    fresh.setStatus (DEVICE_READY);
    page.getSlider ("LED_Slider")->setValue (30, juce::sendNotificationSync);
    EXPECT_TRUE (other.sent.empty()) << "before the first fill";
}

TEST_F (ErmineSettingsPage, ATreeWithMissingKeysLeavesThoseValuesAlone)
{
    settings().getSlider ("LED_Slider")->setValue (55, juce::sendNotificationSync);
    settings().getCombo ("Settings_OutChannel")->setSelectedId (7, juce::sendNotificationSync);
    // The table entries are written directly, with no message and no widget involved. They only
    // need to be recognisable, so that a reset to a default would show.
    settings().knobValues[3] = 99;
    settings().channelPresets[20] = 42;

    // The tree has one good key, one bad one and none of the others. ERMINE-9003 addresses
    // knobValues[3], but 200 is above 127, the largest MIDI data byte, so that entry keeps its 99.
    // The Thru setting must still be taken: one bad value does not make the rest of the tree fail.
    juce::ValueTree partial ("root");
    partial.setProperty ("ERMINE-0003", "On", nullptr);
    partial.setProperty ("ERMINE-9003", 200, nullptr); // no byte a controller holds
    ASSERT_TRUE (device.setDeviceValues (&partial));

    EXPECT_EQ (settings().getSlider ("LED_Slider")->getValue(), 55.0);
    EXPECT_EQ (settings().getCombo ("Settings_OutChannel")->getText(), "7");
    EXPECT_EQ (settings().getCombo ("Settings_Thru")->getText(), "On");
    EXPECT_EQ (settings().knobValues[3], 99);
    EXPECT_EQ (settings().channelPresets[20], 42);
    device.stopSync();
}

TEST_F (ErmineSettingsPage, TheDefaultTreeHoldsEveryKey)
{
    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, true);

    EXPECT_EQ (tree.getProperty ("name").toString(), "default");
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-0001"), 1);
    EXPECT_EQ (tree.getProperty ("ERMINE-0028").toString(), "F0");
    EXPECT_EQ (tree.getProperty ("ERMINE-0016").toString(), "Tie to next");
    // 9173 is bank 1, slot 7, value 3, the last entry of the knob table. 9011 is bank 0, slot 1,
    // value 1.
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9173"), 127);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9011"), 65);
    EXPECT_TRUE (tree.hasProperty ("ERMINE-33815"));
    // One name, 58 settings, 64 knob values (two banks of eight slots with four each) and 144
    // presets (nine blocks of sixteen channels). What belongs to a single sequence is kept in the
    // eight children instead, so a key added there does not change this sum.
    EXPECT_EQ (tree.getNumProperties(), 1 + 58 + 64 + 144);
    EXPECT_EQ (tree.getNumChildren(), 8);
    EXPECT_EQ (tree.getChildWithName ("Seq1").getProperty ("ERMINE-0049").toString(), "OFF");
    EXPECT_EQ (tree.getChildWithName ("Seq8").getProperty ("ERMINE-0050").toString(), "80%");
}

//==============================================================================
using ErmineSequencer = ErmineFixture;

TEST_F (ErmineSequencer, ATieOntoAnEmptyStepSendsItsMessages)
{
    sequencer().updateGuiElement (0x6B, 8, 0, juce::sendNotificationSync);
    auto* first = insertWithMouse (grid (0), 60, 1);
    ASSERT_NE (first, nullptr);
    // Inserting the first note has sent messages of its own; they are dropped here so that the
    // list below starts with the tie.
    environment.sent.clear();

    // With nothing on the next step, the tie first creates its end note and then sets the
    // attributes of the pair. That is why the new note's four messages come first and its TieEnd
    // goes out twice. The whole list is compared, so the order counts as much as the bytes.
    ASSERT_TRUE (sequencer().getSequence (0).noteAttribute (TieStart, 0, first));

    // Note 127 - 60 = 43 hex on step 1 of sequence 0; the tie adds its end on step 2.
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> {
                                ermineWire ({ 0x68, 0x00, 0x02, 0x43 }),       // the new note
                                ermineWire ({ 0x6E, 0x00, 0x02, 0x43, 0x06 }), // its attribute: TieEnd
                                ermineWire ({ 0x69, 0x00, 0x02, 0x43, 0x7F }), // its velocity 1.0
                                ermineWire ({ 0x58, 0x00, 0x02, 0x01 }),       // its step's ratchet
                                ermineWire ({ 0x6E, 0x00, 0x01, 0x43, 0x04 }), // the note: TieStart
                                ermineWire ({ 0x6E, 0x00, 0x02, 0x43, 0x06 }), // the end: TieEnd
                            }));
    EXPECT_EQ (grid (0).getNumNotes(), 2);
}

TEST_F (ErmineSequencer, TheNinthNoteOnAStepIsRefused)
{
    sequencer().updateGuiElement (0x6B, 64, 0, juce::sendNotificationSync);
    // Pitches 40 to 47 fill step 2 with eight different notes. The ninth has a pitch that is still
    // free, so its refusal is due to the number of notes and not to a note already there. It must
    // send nothing, or the controller would be told of a note the grid does not have.
    for (int i = 0; i < 8; ++i)
        ASSERT_NE (insertWithMouse (grid (0), 40 + i, 2), nullptr);

    environment.sent.clear();
    EXPECT_EQ (insertWithMouse (grid (0), 60, 2), nullptr);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (ErmineSequencer, The513thNoteOfASequenceIsRefusedFromTheControllerAndTheMouse)
{
    sequencer().updateGuiElement (0x6B, 64, 1, juce::sendNotificationSync);
    // 64 steps of eight notes make exactly 512, so the sequence and each of its steps become full
    // together. The sequence length is set to 64 beforehand so that the last steps exist.
    for (int step = 0; step < 64; ++step)
        for (int n = 0; n < 8; ++n)
            ASSERT_TRUE (sequencer().addNote (1, 20 + n, (float) step, 1, 0.8f, 1.0f, Standard)) << step << " " << n;
    ASSERT_EQ (grid (1).getNumNotes(), 512);
    environment.sent.clear();

    EXPECT_FALSE (sequencer().addNote (1, 60, 10.0f, 1, 0.8f, 1.0f, Standard)) << "from the controller: dropped";
    EXPECT_EQ (insertWithMouse (grid (1), 60, 20), nullptr) << "with the mouse: left out";
    EXPECT_EQ (grid (1).getNumNotes(), 512);
    EXPECT_TRUE (environment.sent.empty()) << "a refused note sends nothing";
}

TEST_F (ErmineSequencer, TabBarEditsSendSwingGateAndLength)
{
    auto& bar = sequencer().getSequence (2).getTabBar();
    // Swing 65 goes out as it is, 0x41, and length 16 as 0x10. The two special entries do not:
    // gate id 1 (RAND) and swing id 50 (off) are both sent as 0, so an id must not be taken for
    // the byte on the wire.
    bar.getLengthSlider().setValue (16, juce::sendNotificationSync);
    bar.getGateCombo().setSelectedId (1, juce::sendNotificationSync);   // RAND
    bar.getSwingCombo().setSelectedId (65, juce::sendNotificationSync);
    bar.getSwingCombo().setSelectedId (50, juce::sendNotificationSync); // 0FF
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x6B, 0x02, 0x10 }), ermineWire ({ 0x6D, 0x02, 0x00 }),
                                                  ermineWire ({ 0x6C, 0x02, 0x41 }), ermineWire ({ 0x6C, 0x02, 0x00 }) }));

    // A RAND gate gives notes from the controller 0.99 of a step.
    deliver (ermine ({ 0x71, 0x02, 0x03, 0x01, 0x3C, 0x7F, 0x03 }));
    ASSERT_EQ (grid (2).getNumNotes(), 1);
    EXPECT_FLOAT_EQ (grid (2).getNoteAt (0)->length, 0.99f);
}

TEST_F (ErmineSequencer, AControllerLengthThatChangesNothingLeavesTheNextEditSent)
{
    // Both messages give sequence 3 the length 8, so the second one changes nothing and triggers
    // no change callback. If the guard against echoes were lifted in that callback alone, it would
    // stay in place and swallow the next edit, here a gate of 40 on another tab.
    deliver (ermine ({ 0x6B, 0x03, 0x08 }));
    deliver (ermine ({ 0x6B, 0x03, 0x08 }));
    environment.sent.clear();

    sequencer().getSequence (4).getTabBar().getGateCombo().setSelectedId (40, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x6D, 0x04, 0x28 }) }));
}

TEST_F (ErmineSequencer, TheTabBarHasASyncButtonThatFetchesItsSequence)
{
    auto& bar = sequencer().getSequence (5).getTabBar();
    EXPECT_TRUE (bar.getSyncButton().isVisible());
    // The note is there so that an empty grid after the click proves something. The job has to be
    // in read mode, because a write started now would carry the emptied grid to the controller.
    ASSERT_TRUE (sequencer().addNote (5, 60, 1.0f, 1, 0.8f, 1.0f, Standard));

    bar.getSyncButton().triggerClick();
    settle();
    EXPECT_EQ (grid (5).getNumNotes(), 0) << "the grid is emptied for the fetch";
    ASSERT_NE (imp().getSyncJob(), nullptr);
    EXPECT_TRUE (imp().getSyncJob()->isReadMode());
    imp().stopSync();
}

//==============================================================================
using ErmineJobs = ErmineFixture;

TEST_F (ErmineJobs, AFetchReadsOneHeaderAndItsStepsAndANoteReportDoesNotCutItShort)
{
    // No thread runs here. The test calls tick() for each pass and plays the controller by hand:
    // it reports an answer to the job and then sets DEVICE_SYNCING, which lets the next tick go
    // on. The last argument makes the job one that reads, and readSingleSequence() narrows it to
    // sequence 3.
    SequencerSyncJob job (&environment, &device, ermineWorkerModelV010800(), ermineSequencerModelV010800(), true);
    job.readSingleSequence (3);
    device.setStatus (DEVICE_SYNCING);

    ASSERT_TRUE (job.tick());
    EXPECT_EQ (sentBytes().back(), ermineWire ({ 0x6F, 0x03 }));
    EXPECT_EQ (job.getStatusText(), "Get Sequencer Steps");
    EXPECT_EQ (environment.sent.back().description, "SeqInfo Request idx 4");
    // The length given with the header's answer decides how many steps are asked for, 16 here. The
    // note report that follows names step 2 and must not become the new end of the fetch.
    job.sequenceInfoAnswered (3, 16);
    device.setStatus (DEVICE_SYNCING);

    // A note report during the fetch calls showAtBeat with its step; the fetch still reads 16 steps.
    deliver (ermine ({ 0x68, 0x03, 0x02, 0x3C }));

    int steps = 0;
    // tick() returns false when the fetch is finished; the 40 passes are a bound for the case that
    // it never does. WAITING_DEVICE_ANSWER after a tick shows that a step request has gone out,
    // and it is answered at once.
    for (int i = 0; i < 40 && job.tick(); ++i)
    {
        if (device.getStatus() == WAITING_DEVICE_ANSWER)
        {
            ++steps;
            // The monitor and the window name each step, counted from 1.
            EXPECT_EQ (environment.sent.back().description, "Get/Set By Id, Notes Seq 4 step " + juce::String (steps));
            EXPECT_EQ (job.getStatusText(), "Notes Seq 4 step " + juce::String (steps));
            job.stepAnswered (3);
            device.setStatus (DEVICE_SYNCING);
        }
    }

    EXPECT_EQ (steps, 16);
    // The wire counts steps from 0, so the sixteenth request ends in 0x0F, while the texts above
    // count from 1.
    EXPECT_EQ (sentBytes().back(), ermineWire ({ 0x71, 0x03, 0x0F }));
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
}

TEST_F (ErmineJobs, EachRequestWaitsItsOwnTimeBeforeItIsSentAgain)
{
    ScopedValueTick tick (20);
    SequencerSyncJob job (&environment, &device, ermineWorkerModelV010800(), ermineSequencerModelV010800(), true);
    device.setStatus (DEVICE_SYNCING);
    // The opening status exchange takes its answer from bootloaderReply. The test writes a 0 there
    // again after the request, or the job would not get past this stage to the settings.
    job.bootloaderReply = 0;
    ASSERT_TRUE (job.tick()); // status request
    device.setStatus (DEVICE_SYNCING);
    job.bootloaderReply = 0;
    ASSERT_TRUE (job.tick()); // answered: on to the settings
    ASSERT_TRUE (job.tick()); // first setting asked
    const auto asked = environment.sent.size();

    // The first request is slow: sent again after 16 waiting ticks.
    for (int i = 0; i < 17; ++i)
        job.tick();
    // Seventeen ticks are enough for one resend. The sixteen ticks in the second half of the test
    // give none, so the two loops together pin the limit to the tick.
    EXPECT_EQ (environment.sent.size(), asked + 1);

    // The hub's timeout moves on; the next request starts counting afresh.
    device.answerTimedOut();
    device.setStatus (DEVICE_SYNCING);
    job.tick();
    const auto next = environment.sent.size();
    for (int i = 0; i < 16; ++i)
        job.tick();
    EXPECT_EQ (environment.sent.size(), next) << "not re-sent on every tick";
    EXPECT_EQ (job.getUnanswered(), 1);
}

TEST_F (ErmineJobs, AnUnansweredRequestIsSentAgainAfterAboutAThirdOfASecondInASyncAndInAFetch)
{
    // A sync ticks every 20 ms, the page's fetch of one sequence every 50 ms: both wait as long.
    for (const bool fetch : { false, true })
    {
        SCOPED_TRACE (fetch ? "one sequence's fetch" : "sync");
        environment.sent.clear();
        SequencerSyncJob job (&environment, &device, ermineWorkerModelV010800(), ermineSequencerModelV010800(), true);
        device.setStatus (DEVICE_SYNCING);
        if (fetch)
        {
            // A fetch has no opening status exchange, so its first tick already sends the header
            // request. The sync needs two ticks more to reach its first setting.
            job.readSingleSequence (2);
            job.periodMs = 50;
        }
        else
        {
            job.bootloaderReply = 0;
            ASSERT_TRUE (job.tick()); // status request
            device.setStatus (DEVICE_SYNCING);
            job.bootloaderReply = 0;
            ASSERT_TRUE (job.tick()); // answered: on to the settings
        }
        ASSERT_TRUE (job.tick()); // the first request
        const auto asked = environment.sent.size();
        ASSERT_GT (asked, 0u);

        int waited = 0;
        // The loop ends at the first extra message. The bound of 1000 turns a job that never sends
        // again into a failed assertion instead of a hanging test.
        while (environment.sent.size() == asked && waited < 1000)
        {
            job.tick();
            ++waited;
        }
        ASSERT_EQ (environment.sent.size(), asked + 1);
        EXPECT_EQ (environment.sent.back().description, "Resend Request");
        const int waitedMs = waited * job.getTickIntervalMs();
        // The window of 300 to 400 ms allows 15 to 20 ticks of 20 ms, or 6 to 8 ticks of 50 ms. A
        // limit fixed in ticks could not satisfy both: 17 ticks are 340 ms in a sync but 850 ms in
        // a fetch.
        EXPECT_GE (waitedMs, 300) << waited << " ticks of " << job.getTickIntervalMs() << " ms";
        EXPECT_LE (waitedMs, 400) << waited << " ticks of " << job.getTickIntervalMs() << " ms";
    }
}

TEST_F (ErmineJobs, TheBootloaderRequestRepeatsEveryFifthPassAndSetsNoStatus)
{
    ErmineBootloaderJobV010800 job (&environment, &device, ermineWorkerModelV010800());
    device.setStatus (DEVICE_READY);

    // The first pass sends at once and then each fifth one after it does: passes 1, 6 and 11, so
    // eleven passes give three messages. The status stays what it was before, DEVICE_READY, since
    // this job does not set one when it sends.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE (job.tick());

    ASSERT_EQ (environment.sent.size(), 3u);
    for (auto& s : environment.sent)
    {
        EXPECT_EQ (bytesOf (s.message), ermineWire ({ 0x77 }));
        EXPECT_EQ (s.description, "Request Ermine  BootLoader Mode");
    }
    EXPECT_EQ (device.getStatus(), DEVICE_READY);

    // Cancelling is tried from the status a requested upgrade is in. The job leaves a failed
    // status and a text that says no firmware was sent, so the user can tell this from an upload
    // that broke off.
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    job.cancelled();
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << "the hub says it was cancelled and leaves it ready";
    EXPECT_TRUE (device.takeFirmwareFailure().startsWith ("The upgrade was cancelled before any firmware was sent."));
}

//==============================================================================
TEST_F (ErmineJobs, TheUploadSendsPackedBlocksOneAnswerAtATimeAndIsDoneOnlyAfterTheEndsAnswer)
{
    TempFolder folder;
    const auto one = folder / "one.bin";
    // 0x80 has its top bit set, which a SysEx data byte cannot carry. Packing collects the top
    // bits of up to seven bytes in one byte placed before them, so this file becomes 0x01, 0x00
    // behind the start command 0x01.
    const char top[] = { (char) 0x80 };
    one.replaceWithData (top, 1);

    {
        ErmineFirmwareUpdateJobV010800 job (&environment, &device, one.getFullPathName());
        device.setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
        EXPECT_TRUE (job.tick());
        EXPECT_TRUE (environment.sent.empty()) << "nothing goes out before a reply sets FIRMWARE_UPDATING";

        // FIRMWARE_UPDATING stands for the acknowledgement of the previous message, and a tick
        // that finds it sends exactly one more. The single byte fits in the start block, so the
        // end message follows with no block between them.
        device.setStatus (FIRMWARE_UPDATING);
        EXPECT_TRUE (job.tick());
        device.setStatus (FIRMWARE_UPDATING);
        EXPECT_TRUE (job.tick());
        EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x01, 0x01, 0x00 }), ermineWire ({ 0x03 }) }));
        EXPECT_EQ (environment.sent[0].description, "FW UPDATE START");
        EXPECT_EQ (environment.sent[1].description, "FW UPDATE END");
        EXPECT_NE (device.getStatus(), FIRMWARE_UPDATE_DONE) << "the end message is not answered yet";

        device.setStatus (FIRMWARE_UPDATING);
        EXPECT_FALSE (job.tick());
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
    }

    // 600 bytes: start with 512, continue with 88, an empty end; body sizes 594, 109 and 8.
    environment.sent.clear();
    const auto six = folder / "six.bin";
    six.replaceWithData (std::vector<char> (600, 0x55).data(), 600);
    ErmineFirmwareUpdateJobV010800 job (&environment, &device, six.getFullPathName());

    // A body is seven header bytes, a command byte and the packed data. 512 bytes need 74 more for
    // their top bits (512 / 7 rounded up), so 8 + 512 + 74 = 594. 88 bytes need 13, so 8 + 88 + 13
    // = 109. The end message has no data and stays at 8. The start block waits in a status of its
    // own, the later messages in FIRMWARE_UPDATING_WAIT_RESPONSE.
    const std::vector<std::pair<DeviceStatus, int>> steps { { FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, 594 },
                                                            { FIRMWARE_UPDATING_WAIT_RESPONSE, 109 },
                                                            { FIRMWARE_UPDATING_WAIT_RESPONSE, 8 } };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        device.setStatus (FIRMWARE_UPDATING);
        ASSERT_TRUE (job.tick());
        ASSERT_EQ (environment.sent.size(), i + 1);
        EXPECT_EQ (device.getStatus(), steps[i].first) << i;
        EXPECT_EQ (environment.sent[i].message.getSysExDataSize(), steps[i].second) << i;
        // Index 7 is the first byte behind the header, the command: 1 starts, 2 continues and 3
        // ends the upload.
        EXPECT_EQ (environment.sent[i].message.getSysExData()[7], (juce::uint8) (i == 0 ? 0x01 : i == 1 ? 0x02 : 0x03));
    }
}

TEST_F (ErmineJobs, AnUploadOfAMissingOrEmptyFileSendsNothingAndSaysWhy)
{
    TempFolder folder;
    const auto empty = folder / "empty.bin";
    empty.create();

    // The first path is never created and the second file has no bytes. FIRMWARE_UPDATING is set
    // so that the job would be free to send, which leaves the file as the reason that nothing goes
    // out. tick() returns false on its first call, so the job does not stay around waiting.
    for (const auto& path : { (folder / "gone.bin").getFullPathName(), empty.getFullPathName() })
    {
        ScriptedPrompts::current().reset();
        ErmineFirmwareUpdateJobV010800 job (&environment, &device, path);
        device.setStatus (FIRMWARE_UPDATING);
        EXPECT_FALSE (job.tick()) << path;
        EXPECT_TRUE (environment.sent.empty()) << path;
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << "the hub tells why and UPDATE can be pressed again";
        EXPECT_TRUE (device.takeFirmwareFailure().startsWith (path.endsWith ("gone.bin") ? "The firmware file was not found"
                                                                                         : "The firmware file is empty")) << path;
    }
}

using ErmineProject = ErmineFixture;

TEST_F (ErmineProject, TheDeviceTreeRoundTripsSettingsTablesAndSequences)
{
    // Entries 63 and 143 are the last of their tables, so a loop that ends too early or a key
    // worked out wrongly shows up here.
    settings().getSlider ("LED_Slider")->setValue (33, juce::sendNotificationSync);
    settings().knobValues[63] = 17;
    settings().channelPresets[143] = 88;
    sequencer().updateGuiElement (0x6B, 12, 6, juce::sendNotificationSync);
    ASSERT_TRUE (sequencer().addNote (6, 60, 3.0f, 2, 0.8f, 0.5f, Standard));
    sequencer().setSequenceKnown (6, true); // as a fetch that read it leaves it

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9173"), 17);
    // The key pairs sequence 8 with channel index 15, which is entry 8 * 16 + 15 = 143.
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-33815"), 88);

    // The copy has its own environment, pages and tables, so the values found in it can have come
    // through the tree alone. Its defaults are applied first and must then be replaced: knob entry
    // 63 goes from 127 to 17.
    FakeAppEnvironment other;
    ErmineDevice copy { new ErmineDeviceImpV010800 (&other) };
    auto& copyImp = dynamic_cast<ErmineDeviceImpV010800&> (*copy.getImplementation());
    copyImp.getPage (0);
    copyImp.getPage (1);
    copy.setDefaultValues();
    ASSERT_TRUE (copy.setDeviceValues (&tree));

    EXPECT_EQ (copyImp.getSettingsPage().getSlider ("LED_Slider")->getValue(), 33.0);
    EXPECT_EQ (copyImp.getSettingsPage().knobValues[63], 17);
    EXPECT_EQ (copyImp.getSettingsPage().channelPresets[143], 88);
    EXPECT_EQ ((int) (double) copyImp.getSequencerPage().getCurrentValue (0x6B, 6), 12);
    EXPECT_EQ (copyImp.getSequencerPage().getGrid (6).getNumNotes(), 1);

    // A tree that holds another device's key and none of the Ermine's is refused, and the caller
    // learns it from the false returned.
    juce::ValueTree foreign ("root");
    foreign.setProperty ("MARTEN-0001", 1, nullptr);
    EXPECT_FALSE (copy.setDeviceValues (&foreign));
}

TEST_F (ErmineProject, ASequenceExportedFromOneTabImportsIntoAnother)
{
    TempFolder folder;
    sequencer().updateGuiElement (0x6B, 8, 2, juce::sendNotificationSync);
    ASSERT_TRUE (sequencer().addNote (2, 60, 3.0f, 2, 0.8f, 0.5f, Standard));
    ASSERT_TRUE (sequencer().addNote (2, 64, 5.0f, 1, 0.8f, 1.0f, Legato));

    const auto file = folder / "three.ermineseq";
    // The scripted answer takes the place of the file dialog and is set again before the import,
    // as each dialog needs an answer of its own.
    ScriptedPrompts::current().fileAnswers = { file };
    sequencer().exportSequence (2);
    ASSERT_TRUE (file.existsAsFile());

    ScriptedPrompts::current().fileAnswers = { file };
    sequencer().importSequence (4);
    settle();
    EXPECT_EQ (grid (4).getNumNotes(), 2);
    // The length travels in the file with the notes: sequence 2 had 8, and tab 4 must show the
    // same after the import.
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 4), 8);
    imp().stopSync();

    // This file exists but holds plain text, so the refusal has to come from reading its content.
    // The grid must stay empty and a message must be shown, since a silent failure would look like
    // an import of an empty sequence.
    const auto bad = folder / "bad.ermineseq";
    bad.replaceWithText ("no sequence");
    ScriptedPrompts::current().fileAnswers = { bad };
    sequencer().importSequence (5);
    settle();
    EXPECT_EQ (grid (5).getNumNotes(), 0);
    EXPECT_FALSE (ScriptedPrompts::current().shown.empty()) << "the refusal is said";
    imp().stopSync();
}

//==============================================================================
namespace
{
// Does nothing unless ERMINE_SCREENSHOT_DIR is set. JUCE appends to an existing file, so the
// stream is put back to the start and the old content cut off before the new PNG is written.
void keepErmineScreenshot (const juce::Image& image, const juce::String& name)
{
    if (auto* dir = std::getenv ("ERMINE_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile (name));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

// Looks at every second pixel of every second row, about a quarter of the image, so the result is
// a lower bound. The set counts a repeated colour once. That is enough to tell a drawn page from a
// blank one, but not to compare two pictures.
int distinctColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}
} // namespace

using ErmineLayout = ErmineFixture;

/** The panel laid out at a width: its content size as the viewport reads it. */
juce::Point<int> contentSizeAt (ErmineDevSetV010800Panel& panel, int width)
{
    // The size has to be set before updateSize(), and the content size is read after it. The
    // height is 600 for each width, so a different content height comes from the rows wrapping
    // differently.
    panel.setPanelSize (width, 600);
    panel.updateSize();
    return { panel.getPanelContentWidth(), panel.getPanelContentHeight() };
}

TEST_F (ErmineLayout, TheSettingsPanelStacksTitlesAndRowsThatWrapToTheWidth)
{
    auto& panel = settings().getPanel();

    struct Case
    {
        int width, contentWidth, contentHeight;
    };
    // The content is 20 pixels narrower than the panel in all four cases. Its height grows as the
    // width shrinks, from 1890 at 1900 pixels to 3914 at 400, because fewer controls fit on a
    // line.
    for (auto c : { Case { 1000, 980, 2394 }, Case { 700, 680, 2842 }, Case { 1900, 1880, 1890 }, Case { 400, 380, 3914 } })
        EXPECT_EQ (contentSizeAt (panel, c.width), juce::Point<int> (c.contentWidth, c.contentHeight)) << c.width;

    // At 1000 pixels three controls share a line: the rows' heights, by root item.
    contentSizeAt (panel, 1000);
    // The call above is needed because the loop left the panel laid out at 400 pixels. The items
    // are counted from 0, so 41 is the last, and a row put in between shifts the keys of both maps
    // below.
    const auto& items = panel.getLayout().items;
    ASSERT_EQ (items.size(), 42);
    const std::map<int, float> heights { { 0, 28 }, { 1, 28 }, { 2, 28 }, { 6, 70 }, { 8, 70 }, { 16, 56 }, { 18, 126 },
                                         { 26, 140 }, { 29, 140 }, { 35, 28 }, { 37, 98 }, { 39, 280 }, { 41, 36 } };
    for (auto [index, height] : heights)
        EXPECT_FLOAT_EQ (items.getReference (index).currentBounds.getHeight(), height) << index;

    const std::map<int, juce::String> titles { { 0, "CONTROLLER" }, { 10, "SYNCHRONIZATION" }, { 14, "SEQUENCER SETTINGS" },
                                               { 17, "CV SIGNALS" }, { 19, "TRANSPORT" }, { 24, "PROGRAMMABLE KNOBS" },
                                               { 30, "INTERNAL SOUND" }, { 32, "SOUND ENGINE" },
                                               { 34, "SEQUENCE SOUND CONFIGURATIONS" }, { 36, "CHANNEL SOUND" },
                                               { 38, "AUDIO EFFECTS" }, { 40, "RESET SETTINGS" } };
    for (auto& [index, text] : titles)
    {
        // The cast fails for an item whose component is not a label, so an index that has slipped
        // from a title to a row of controls is reported as null.
        auto* title = dynamic_cast<juce::Label*> (items.getReference (index).associatedComponent);
        ASSERT_NE (title, nullptr) << index;
        EXPECT_EQ (title->getText(), text);
        EXPECT_FLOAT_EQ (title->getFont().getHeight(), 18.0f) << text;
    }

    // Controls sit right of their group caption with room for their own caption on their left.
    auto* out = settings().getCombo ("Settings_OutChannel");
    EXPECT_EQ (out->getBounds(), juce::Rectangle<int> (10 + 180 + 118, 10 + 28 + 28 + 4, 102, 20));
    auto* caption = panel.getLabel ("Settings_OutChannelLabel");
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (caption->getAttachedComponent(), out);
    EXPECT_LE (caption->getRight(), out->getX());
    // The effects row is item 39, 280 high, which makes four lines of 70. Filter heads the first
    // half and Attack the second, so they lie two lines apart.
    EXPECT_EQ (settings().getSlider ("Effect_AttackSlider")->getY() - settings().getSlider ("Effect_FilterSlider")->getY(), 140)
        << "the effects keep two lines of four, each wrapping to three and one";
}

TEST_F (ErmineLayout, ThePanelBuildsItsWidgetsWithTheirChoicesAndFirstValues)
{
    // A panel of its own: the fixture's page has had its defaults applied.
    struct Quiet : juce::ComboBox::Listener, juce::Slider::Listener, juce::Button::Listener
    {
        void comboBoxChanged (juce::ComboBox*) override { ++calls; }
        void sliderValueChanged (juce::Slider*) override { ++calls; }
        void buttonClicked (juce::Button*) override { ++calls; }
        int calls = 0;
    } listener;
    // The panel is handed the one listener in all three roles. The listener is declared first and
    // therefore destroyed last, so it outlives the panel that refers to it.
    ErmineDevSetV010800Panel panel (listener, listener, listener);

    // The lists hold 125 + 52 + 29 = 206 widgets. Three combos and five labels among them have no
    // parent, as checked further down, which leaves 198, and the two buttons make 200.
    EXPECT_EQ (panel.getNumChildComponents(), 200);
    EXPECT_EQ (panel.getLabels().size(), 125);
    EXPECT_EQ (panel.getCombos().size(), 52);
    EXPECT_EQ (panel.getSliders().size(), 29);
    EXPECT_EQ (listener.calls, 0) << "nothing is heard while the panel is built";

    struct Selection
    {
        const char* combo;
        const char* text;
        int id;
    };
    // An id is one above the entry's index here: C3 is note 60 with id 61, and User follows the
    // sixteen channels as 17. Both text and id are compared, because a JUCE combo can show a text
    // without having an entry selected.
    for (auto c : { Selection { "Settings_InChannel", "1", 1 }, Selection { "SustainPedal_User", "User", 17 },
                    Selection { "Transposition_InputChannel", "4", 4 }, Selection { "Transposition_CenterPitch", "C3", 61 },
                    Selection { "Pitch_ZeroVMidiNote", "F0", 30 }, Selection { "Pitch_OneVMidiNote", "F0", 30 },
                    Selection { "Clock_Mode", "1 step (Gate)", 1 }, Selection { "TapTempo_Count", "3 taps", 2 },
                    Selection { "Program_Knob3Channel", "User", 17 }, Selection { "channel_sequnece", "1", 1 } })
    {
        auto* box = panel.getCombo (c.combo);
        ASSERT_NE (box, nullptr) << c.combo;
        EXPECT_EQ (box->getText(), c.text) << c.combo;
        EXPECT_EQ (box->getSelectedId(), c.id) << c.combo;
    }
    EXPECT_EQ (panel.getCombo ("Transposition_CenterPitch")->getItemText (127), "G8");

    struct Range
    {
        const char* slider;
        double low, high, value;
    };
    for (auto r : { Range { "LED_Slider", 20, 127, 80 }, Range { "Pitch_Range", 1, 24, 2 }, Range { "Sound_VolumeValue", 0, 100, 0 },
                    Range { "Velocity_Fixedvalue", 0, 127, 78 }, Range { "Program_Knob4RangeHigh", 0, 127, 0 } })
    {
        auto* knob = panel.getSlider (r.slider);
        ASSERT_NE (knob, nullptr) << r.slider;
        EXPECT_EQ (knob->getMinimum(), r.low) << r.slider;
        EXPECT_EQ (knob->getMaximum(), r.high) << r.slider;
        EXPECT_EQ (knob->getValue(), r.value) << r.slider;
    }

    // These combos can be found by name, yet they have no entries and no parent. Code that walks
    // getCombos() meets them too, so it must not count on a parent component or a selected entry.
    for (auto* name : { "Sequencer_RandomMode", "TrasportMode_PlayPause", "program_KnobRespMode" })
    {
        auto* box = panel.getCombo (name);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getNumItems(), 0) << name;
        EXPECT_EQ (box->getParentComponent(), nullptr) << name;
        EXPECT_TRUE (box->getText().isEmpty()) << name;
    }
    for (auto* name : { "SeqSeq", "Sequencer_RandomModeLabel", "TrasportMode_PlayPauseLabel", "Program_knobRespLabel",
                        "program_KnobRespModeComboLabel" })
        EXPECT_EQ (panel.getLabel (name)->getParentComponent(), nullptr) << name;

    EXPECT_EQ (panel.getLabel ("Status_BPM")->getText(), "--");
    EXPECT_EQ (panel.getLabel ("Channel_valueLabel")->getText(), "Piano 1");
    for (auto* text : { "Restore Settings", "Erase All Data" })
    {
        auto* button = panel.getButton (text);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xFFFFB608));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xFFFFB608));
    }

    // Before the first layout there is no band and no content size to report.
    panel.updateSize();
    EXPECT_EQ (panel.getPanelContentHeight(), 0);
}

TEST_F (ErmineLayout, BothPagesPaintWhatTheyShow)
{
    auto& s = settings();
    deliver (ermine ({ 0x08, 0x01 }));
    s.setSize (1000, 800);
    settle();
    const auto settingsShot = s.createComponentSnapshot (s.getLocalBounds());
    keepErmineScreenshot (settingsShot, "ermine-settings-page.png");
    EXPECT_GT (distinctColours (settingsShot), 20);
    EXPECT_TRUE (s.getCombo ("Settings_Thru")->isVisible());
    EXPECT_EQ (s.getCombo ("Settings_Thru")->getText(), "On");
    EXPECT_FALSE (s.getCombo ("Sequencer_RandomMode")->isVisible()) << "hidden settings are not shown";

    // The bands alternate: the first title dark, the first group light, the next title dark again.
    auto& panel = s.getPanel();
    const auto& items = panel.getLayout().items;
    // Samples 20 pixels in from the right end of a row at half its height, where the band's own
    // colour is expected. The item's bounds are applied to the page's picture without conversion,
    // which holds as long as the panel starts at the page's top left corner and is not scrolled.
    const auto at = [&] (int index)
    {
        const auto b = items.getReference (index).currentBounds;
        return settingsShot.getPixelAt ((int) b.getRight() - 20, (int) b.getCentreY()).getARGB();
    };
    EXPECT_EQ (at (0), 0xFF505050u);
    EXPECT_EQ (at (1), 0xFF716E6Eu);
    EXPECT_EQ (at (2), 0xFF505050u);
    EXPECT_EQ (settingsShot.getPixelAt (3, 3).getARGB(), 0xFF605E5Fu) << "the panel's own grey around the bands";

    // The header gives sequence 0 a length of 16 and a gate of 0x50 = 80. The step record then
    // puts two notes on step 2, 0x3C and 0x40, followed by their two velocities and two
    // attributes.
    deliver (ermine ({ 0x6F, 0x00, 0x10, 0x50, 0x00 }));
    deliver (ermine ({ 0x71, 0x00, 0x02, 0x01, 0x3C, 0x40, 0x7F, 0x60, 0x03, 0x02 }));
    auto& q = sequencer();
    q.setSize (1200, 700);
    settle();
    const auto sequencerShot = q.createComponentSnapshot (q.getLocalBounds());
    keepErmineScreenshot (sequencerShot, "ermine-sequencer-page.png");
    EXPECT_GT (distinctColours (sequencerShot), 20);
    EXPECT_EQ (grid (0).getNumNotes(), 2);
    EXPECT_TRUE (q.getSequence (0).getTabBar().getSyncButton().isVisible());
}

// A file's Gate the Ermine has no choice for (its gates are 10 to 80 % and RAND): the tab keeps its own, which
// is what the write sends, and the import's message says so as it does of notes left out.
TEST_F (ErmineProject, AnImportedGateTheControllerCannotHoldIsSaidToBeKept)
{
    TempFolder folder;
    // The tab gets 40% before the import, so a kept gate can be told both from the file's 50% and
    // from a default of 80%.
    sequencer().setComponentByValue (1, 0x6D, "40%");

    juce::ValueTree seq ("Sequence");
    seq.setProperty ("ERMINE-0048", 8.0, nullptr);
    seq.setProperty ("ERMINE-0050", "50%", nullptr);
    seq.setProperty ("name", "SeqExp", nullptr);
    juce::Array<juce::var> notes;
    // The var around the inner array keeps it as one element, so the property is a list with one
    // note in it. Added without it, the five numbers could be taken for five notes.
    notes.add (juce::var (juce::Array<juce::var> { 60, 1.0, 1.0, 3, 1 }));
    seq.setProperty ("notes", notes, nullptr);

    const auto file = folder / "half.ermineseq";
    {
        // The block closes the stream before the import opens the file; otherwise part of the tree
        // could still sit in the stream's buffer.
        juce::FileOutputStream out (file);
        seq.writeToStream (out);
    }

    ScriptedPrompts::current().reset();
    ScriptedPrompts::current().fileAnswers = { file };
    sequencer().importSequence (1);
    settle();

    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 1).toString(), "40%");
    ASSERT_EQ (grid (1).getNumNotes(), 1);
    // The length of 0.4 follows the gate the tab kept. With the file's gate it would be 0.5, and
    // the notes would no longer match the gate that is sent.
    EXPECT_FLOAT_EQ (grid (1).getNoteAt (0)->length, 0.4f);

    // The message does not come at once, so the test waits for it by its title before it compares
    // the text.
    ASSERT_TRUE (pumpUntil ([] { return ScriptedPrompts::current().wasShown ("Sequence imported"); }, 60000));
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message,
               "The file's Gate, \"50%\", is not one the Ermine holds: the tab kept its 40% and sent that.");
    imp().stopSync();
}

TEST_F (ErmineProject, ASequenceWithoutAGateGivesItsNotesTheDefaultLength)
{
    juce::ValueTree seq ("Seq4");
    seq.setProperty ("ERMINE-0048", 8.0, nullptr);
    seq.setProperty ("name", "Seq4", nullptr);
    // Braces around one array would copy it rather than nest it.
    juce::Array<juce::var> notes;
    notes.add (juce::var (juce::Array<juce::var> { 60, 1.0, 1.0, 3, 1 }));
    seq.setProperty ("notes", notes, nullptr);
    // The tree is read directly, with no file and no prompt. It sets a length of 8 but no gate,
    // and the note must still be placed.
    EXPECT_EQ (sequencer().readSequence (3, seq), 0);
    ASSERT_EQ (grid (3).getNumNotes(), 1);
    EXPECT_EQ (grid (3).getNumSteps(), 8);

    // A sequence child without its Length keeps the Length shown.
    juce::ValueTree partial ("Seq4");
    // This tree has a gate but no length. The missing key must not be read as 0: the tab keeps the
    // 8 from the tree before, while the gate it does have is taken over.
    partial.setProperty ("ERMINE-0050", "60%", nullptr);
    sequencer().readSequence (3, partial);
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 3), 8);
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 3).toString(), "60%");
}
