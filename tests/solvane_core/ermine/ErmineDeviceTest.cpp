#include "ErmineFixture.h"
#include "ermine/ErmineBootloaderJobV010800.h"
#include "ermine/ErmineModelV010800.h"

#include <cstring>
#include <set>

using namespace Solvane;
using namespace ferrocast::widgets;

namespace
{
juce::MidiMessage tempoReport (float bpm)
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &bpm, sizeof (bits));
    const unsigned char data[] = { 4, (unsigned char) (bits & 0xff), (unsigned char) ((bits >> 8) & 0xff),
                                   (unsigned char) ((bits >> 16) & 0xff), (unsigned char) (bits >> 24) };
    return Ermine::createSysExMessage (0x70, data, 5);
}

PianoGridNote* insertWithMouse (PianoGrid& grid, int row, int step)
{
    auto* note = new PianoGridNote (&grid);
    note->initialize (row, (float) step, 0.9f, 1.0f);
    if (grid.addNote (note))
        return note;
    delete note;
    return nullptr;
}
} // namespace

//==============================================================================
using ErmineReplies = ErmineFixture;

TEST_F (ErmineReplies, RepliesChangeWhatTheyNameAndMoveTheStatus)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage reply;
        DeviceStatus before, after;
    };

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

    EXPECT_EQ (settings().knobValues[32 + 5 * 4 + 1], 9);
    EXPECT_EQ (settings().channelPresets[2], 24);
    EXPECT_TRUE (environment.sent.empty()) << "nothing is sent back";
}

TEST_F (ErmineReplies, VersionsTempoAndTablesAreRead)
{
    deliver (ermine ({ 0x00, 0x01, 0x00, 0x02, 0x01, 0x08, 0x01 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010002);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010801);
    EXPECT_EQ (device.getFirmwareVersion(), 0x010801);

    deliver (ermine ({ 0x00, 0x01, 0x00, 0x02, 0x01, 0x08 }));
    EXPECT_EQ (environment.firmwareReports.size(), 1u) << "a short product reply is ignored";

    deliver (tempoReport (120.7f));
    EXPECT_EQ (settings().getTempoLabel().getText(), "120");
    deliver (tempoReport (std::numeric_limits<float>::infinity()));
    EXPECT_EQ (settings().getTempoLabel().getText(), "120");

    deliver (ermine ({ 0x5E, 0x01, 0x08, 0x10, 0x7F }));
    EXPECT_EQ (settings().channelPresets[8 * 16 + 15], 127);
    deliver (ermine ({ 0x5E, 0x01, 0x09, 0x01, 0x05 })); // no ninth sequence
    deliver (ermine ({ 0x5E, 0x00, 0x01, 0x11, 0x05 })); // no channel 17
    deliver (ermine ({ 0x5A, 0x02, 0x01, 0x05 }));       // no bank C
    EXPECT_EQ (std::count (settings().channelPresets.begin(), settings().channelPresets.end(), 5), 0);
    EXPECT_EQ (std::count (settings().knobValues.begin(), settings().knobValues.end(), 5), 0);

    // Bank A shown: a knob of column 3 shows at once.
    deliver (ermine ({ 0x5A, 0x00, 0x02, 0x09 }));
    EXPECT_EQ (settings().getCombo ("Program_Knob3Channel")->getText(), "9");
}

TEST_F (ErmineReplies, StepRecordsRaiseTheLengthAndControllerBytesBeyondItsRangeAreDropped)
{
    deliver (ermine ({ 0x6F, 0x02, 0x10, 0x28, 0x00 }));
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 2), 16);
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 2).toString(), "40%");

    deliver (ermine ({ 0x71, 0x02, 20, 1, 60, 62, 0, 0, 0, 0, 0, 0, 127, 64, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 2), 21);
    EXPECT_EQ (grid (2).getNumNotes(), 2);
    EXPECT_FLOAT_EQ (grid (2).getNoteAt (0)->length, 0.4f);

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
    deliver (ermine ({ 0x7D, 0x01 }));
    ASSERT_NE (imp().getSyncThread(), nullptr);
    EXPECT_EQ (imp().getSyncThread()->getTitle(), "Syncing...");
    imp().stopSync();
}

//==============================================================================
using ErmineSettingsPage = ErmineFixture;

TEST_F (ErmineSettingsPage, EditsSendTheirSetsAndKnobEditsAreStoredFirst)
{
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
    settings().getCombo ("Program_CCBank")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getSlider ("Program_Knob2CC")->setValue (64, juce::sendNotificationSync);
    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x7A, 0x01 }), ermineWire ({ 0x59, 0x01, 0x05, 0x40 }) }));
    EXPECT_EQ (environment.sent[1].description, "Programmable Knob2CC");
    EXPECT_EQ (settings().knobValues[32 + 5 * 4], 64);

    // Away and back: the edit is still shown, and a saved tree keeps it.
    settings().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (settings().getSlider ("Program_Knob2CC")->getValue(), 0.0);
    settings().getCombo ("Program_Knob2Mode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (settings().getSlider ("Program_Knob2CC")->getValue(), 64.0);

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9150"), 64);
}

TEST_F (ErmineSettingsPage, PresetEditsAreStoredAndChannelTenIsTheDrumKit)
{
    settings().getCombo ("sequence_savingMode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    settings().getCombo ("channel_sequnece")->setSelectedItemIndex (2, juce::sendNotificationSync);
    settings().getCombo ("channel_channel")->setSelectedItemIndex (15, juce::sendNotificationSync);
    environment.sent.clear();
    settings().getSlider ("channel_value")->setValue (10, juce::sendNotificationSync);

    EXPECT_EQ (sentBytes(), (std::vector<Bytes> { ermineWire ({ 0x5E, 0x01, 0x03, 0x10, 0x0A }) }));
    EXPECT_EQ (settings().channelPresets[3 * 16 + 15], 10);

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
    device.setStatus (DEVICE_SYNCING);
    settings().getSlider ("LED_Slider")->setValue (30, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());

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
    settings().knobValues[3] = 99;
    settings().channelPresets[20] = 42;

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
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9173"), 127);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9011"), 65);
    EXPECT_TRUE (tree.hasProperty ("ERMINE-33815"));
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
    environment.sent.clear();

    ASSERT_TRUE (sequencer().getSequence (0).noteAttribute (TieStart, 0, first));
    const auto sent = sentBytes();
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.front(), ermineWire ({ 0x68, 0x00, 0x02, 0x43 })) << "the tied note is added on the next step";
    EXPECT_EQ (grid (0).getNumNotes(), 2);
}

TEST_F (ErmineSequencer, TheNinthNoteOnAStepIsRefused)
{
    sequencer().updateGuiElement (0x6B, 64, 0, juce::sendNotificationSync);
    for (int i = 0; i < 8; ++i)
        ASSERT_NE (insertWithMouse (grid (0), 40 + i, 2), nullptr);

    environment.sent.clear();
    EXPECT_EQ (insertWithMouse (grid (0), 60, 2), nullptr);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (ErmineSequencer, TabBarEditsSendSwingGateAndLength)
{
    auto& bar = sequencer().getSequence (2).getTabBar();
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
    SequencerSyncJob job (&environment, &device, ermineWorkerModelV010800(), ermineSequencerModelV010800(), true);
    job.readSingleSequence (3);
    device.setStatus (DEVICE_SYNCING);

    ASSERT_TRUE (job.tick());
    EXPECT_EQ (sentBytes().back(), ermineWire ({ 0x6F, 0x03 }));
    job.sequenceInfoAnswered (3, 16);
    device.setStatus (DEVICE_SYNCING);

    // A note report during the fetch calls showAtBeat with its step; the fetch still reads 16 steps.
    deliver (ermine ({ 0x68, 0x03, 0x02, 0x3C }));

    int steps = 0;
    for (int i = 0; i < 40 && job.tick(); ++i)
    {
        if (device.getStatus() == WAITING_DEVICE_ANSWER)
        {
            ++steps;
            job.stepAnswered (3);
            device.setStatus (DEVICE_SYNCING);
        }
    }

    EXPECT_EQ (steps, 16);
    EXPECT_EQ (sentBytes().back(), ermineWire ({ 0x71, 0x03, 0x0F }));
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
}

TEST_F (ErmineJobs, EachRequestWaitsItsOwnTimeBeforeItIsSentAgain)
{
    ScopedValueTickErmine tick (20);
    SequencerSyncJob job (&environment, &device, ermineWorkerModelV010800(), ermineSequencerModelV010800(), true);
    device.setStatus (DEVICE_SYNCING);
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
    EXPECT_EQ (environment.sent.size(), asked + 1);

    // The hub's timeout moves on; the next request starts counting afresh.
    device.setStatus (DEVICE_SYNCING);
    job.tick();
    const auto next = environment.sent.size();
    for (int i = 0; i < 16; ++i)
        job.tick();
    EXPECT_EQ (environment.sent.size(), next) << "not re-sent on every tick";
    EXPECT_EQ (job.getUnanswered(), 1);
}

TEST_F (ErmineJobs, TheBootloaderRequestRepeatsEveryFifthPassAndSetsNoStatus)
{
    ErmineBootloaderJobV010800 job (&environment, &device, ermineWorkerModelV010800());
    device.setStatus (DEVICE_READY);

    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE (job.tick());

    ASSERT_EQ (environment.sent.size(), 3u);
    for (auto& s : environment.sent)
    {
        EXPECT_EQ (bytesOf (s.message), ermineWire ({ 0x77 }));
        EXPECT_EQ (s.description, "Request Ermine  BootLoader Mode");
    }
    EXPECT_EQ (device.getStatus(), DEVICE_READY);

    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    job.cancelled();
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

//==============================================================================
using ErmineProject = ErmineFixture;

TEST_F (ErmineProject, TheDeviceTreeRoundTripsSettingsTablesAndSequences)
{
    settings().getSlider ("LED_Slider")->setValue (33, juce::sendNotificationSync);
    settings().knobValues[63] = 17;
    settings().channelPresets[143] = 88;
    sequencer().updateGuiElement (0x6B, 12, 6, juce::sendNotificationSync);
    ASSERT_TRUE (sequencer().addNote (6, 60, 3.0f, 2, 0.8f, 0.5f, Standard));

    juce::ValueTree tree ("root");
    device.getDeviceValues (tree, false);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-9173"), 17);
    EXPECT_EQ ((int) tree.getProperty ("ERMINE-33815"), 88);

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
    ScriptedPrompts::current().fileAnswers = { file };
    sequencer().exportSequence (2);
    ASSERT_TRUE (file.existsAsFile());

    ScriptedPrompts::current().fileAnswers = { file };
    sequencer().importSequence (4);
    settle();
    EXPECT_EQ (grid (4).getNumNotes(), 2);
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 4), 8);
    imp().stopSync();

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

TEST_F (ErmineLayout, TheSettingsPageWrapsAndBothPagesPaintWhatTheyShow)
{
    auto& s = settings();
    const int wide = s.layoutContent (1000);
    const int narrow = s.layoutContent (400);
    EXPECT_GT (narrow, wide) << "a narrow page stacks its controls";

    deliver (ermine ({ 0x08, 0x01 }));
    s.setSize (1000, 800);
    settle();
    const auto settingsShot = s.createComponentSnapshot (s.getLocalBounds());
    keepErmineScreenshot (settingsShot, "ermine-settings-page.png");
    EXPECT_GT (distinctColours (settingsShot), 20);
    EXPECT_TRUE (s.getCombo ("Settings_Thru")->isVisible());
    EXPECT_FALSE (s.getCombo ("Sequencer_RandomMode")->isVisible()) << "hidden settings are not shown";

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

TEST_F (ErmineProject, ASequenceWithoutAGateGivesItsNotesTheDefaultLength)
{
    juce::ValueTree seq ("Seq4");
    seq.setProperty ("ERMINE-0048", 8.0, nullptr);
    seq.setProperty ("name", "Seq4", nullptr);
    // Braces around one array would copy it rather than nest it.
    juce::Array<juce::var> notes;
    notes.add (juce::var (juce::Array<juce::var> { 60, 1.0, 1.0, 3, 1 }));
    seq.setProperty ("notes", notes, nullptr);
    EXPECT_EQ (sequencer().readSequence (3, seq), 0);
    ASSERT_EQ (grid (3).getNumNotes(), 1);
    EXPECT_EQ (grid (3).getNumSteps(), 8);

    // A sequence child without its Length keeps the Length shown.
    juce::ValueTree partial ("Seq4");
    partial.setProperty ("ERMINE-0050", "60%", nullptr);
    sequencer().readSequence (3, partial);
    EXPECT_EQ ((int) (double) sequencer().getCurrentValue (0x6B, 3), 8);
    EXPECT_EQ (sequencer().getCurrentValue (0x6D, 3).toString(), "60%");
}
