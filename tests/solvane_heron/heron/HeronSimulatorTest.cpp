#include "HeronSimFixture.h"
#include "project/ProjectFile.h"
#include "common/WorkerPassGate.h"
#include "common/WorkerThread.h"

#include <atomic>
#include <set>
#include <unistd.h>
#include "heron/HeronDeviceSettingsV010000.h"
#include "heron/HeronSyncCodes.h"

using namespace Solvane;
using namespace Solvane::Heron;

using HeronSimulatorTest = HeronSimFixture;

TEST_F (HeronSimulatorTest, ConnectingReadsAllGroupsInSyncOrderReservedBytesIncluded)
{
    sim->setVersion ({ 1, 0, 0 });
    sim->setDistinctValues (5);
    auto* placeholder = device().getImplementation();

    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_NE (device().getImplementation(), placeholder) << "a fresh implementation";
    EXPECT_EQ (hub->getShownPage(), imp().getPage (0));

    auto expected = heronSyncRequests();
    expected.insert (expected.begin(), heronBytes ({ 0x08, 0x00 }));
    EXPECT_EQ (received(), expected);
    EXPECT_EQ (stateGroups(), simGroups()) << "every value and each group's own reserved bytes";

    pumpMessages (50);
    EXPECT_TRUE (sim->getWrites().empty()) << "read values are not echoed";
}

TEST_F (HeronSimulatorTest, ARepliesOfItsOwnMoveTheStateAndNothingIsSentBack)
{
    ASSERT_TRUE (connectAndSync());
    sim->setGroupByte (0x39, 5, 13, 9);  // pad 6's MIDI colour
    sim->setGroupByte (0x42, 0, 5, 2);   // USB mode
    sim->clearReceived();

    ASSERT_TRUE (sim->sendGroup (0x39, 5));
    ASSERT_TRUE (sim->sendGroup (0x42, 0));
    ASSERT_TRUE (pumpUntil ([&] { return state().getValue (USBMode) == 2; }));
    EXPECT_EQ (state().getValue (groupRow (Pad1Mode, padRows, 6, 12)), 9);
    pumpMessages (50);
    EXPECT_EQ (sim->getNumReceived(), 0);
}

TEST_F (HeronSimulatorTest, ASilentGroupIsSentFiveTimesThenTheSyncGoesOnAndSaysSo)
{
    sim->setBehaviourAt (0x37, 1, SimController::Behaviour::silent);
    sim->setBehaviourAt (0x37, 6, SimController::Behaviour::normal);
    sim->setDistinctValues (9);

    hub->tick();
    ASSERT_TRUE (pumpSettledUntil ([&] { return transferEnded(); }, 30000, false));

    int fader1 = 0;
    for (auto& r : received())
        fader1 += r == heronBytes ({ 0x37, 0x00 }) ? 1 : 0;

    EXPECT_EQ (fader1, 5);
    EXPECT_FALSE (device().isSynced());
    ASSERT_TRUE (prompted ("Sync Incomplete"));
    // Counted as the page's note and a save count it: fader 1's 17 settings of the 900 the Heron's pages show.
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message,
              "The Heron on port \"VESTRA HERON\" left a request unanswered: 17 of its 900 settings went unread. The editor may not "
              "show everything the controller holds: choose Device > Sync to read it again. If answers are lost again, check the "
              "controller's USB cable.");
    EXPECT_EQ (stateGroups()[std::make_pair ((uint8_t) 0x37, 1)], sim->getGroup (0x37, 1)) << "the next group was read";
}

TEST_F (HeronSimulatorTest, OnlyTheAwaitedGroupsAnswerMovesTheSyncOn)
{
    // Fader 1's request is answered badly five times over: the sync may not take that for fader 1.
    const struct
    {
        const char* name;
        std::function<void (SimHeron&)> confuse;
        const char* unread; // as the values' record counts it
    } cases[] {
        // The values the short reply carries are taken into the record, so it counts none of fader 1's unread.
        { "a reply one byte short", [] (SimHeron& s)
          {
              s.setBehaviourAt (0x37, 1, SimController::Behaviour::wrong);
              s.setBehaviourAt (0x37, 6, SimController::Behaviour::normal);
          }, "a request unanswered: 17 of its 900 settings" }, // a group cut short is not read: counted as the others
        { "another fader's reply", [] (SimHeron& s) { s.answerWithGroup (0x37, 0, 0x37, 4); },
          "a request unanswered: 17 of its 900 settings" },
        { "a knob's reply", [] (SimHeron& s) { s.answerWithGroup (0x37, 0, 0x36, 0); }, "a request unanswered: 17 of its 900 settings" },
        { "another maker's reply", [] (SimHeron& s)
          {
              s.setBehaviourAt (0x37, 1, SimController::Behaviour::refusing);
              s.setBehaviourAt (0x37, 6, SimController::Behaviour::normal);
          }, "a request unanswered: 17 of its 900 settings" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh controller and hub for each case.
        hub = nullptr;
        ownHub.reset();
        sim.reset();
        startSimAndHub (folder.get(), folder / "usb");
        ScriptedPrompts::current().reset();
        sim->setDistinctValues (3);
        c.confuse (*sim);

        hub->tick();
        ASSERT_TRUE (pumpSettledUntil ([&] { return transferEnded(); }, 30000, false));

        int fader1 = 0;
        for (auto& r : received())
            fader1 += r == heronBytes ({ 0x37, 0x00 }) ? 1 : 0;

        EXPECT_EQ (fader1, 5) << "sent once and resent four times";
        EXPECT_FALSE (device().isSynced());
        ASSERT_TRUE (prompted ("Sync Incomplete"));
        EXPECT_EQ (ScriptedPrompts::current().shown.back().message,
                   "The Heron on port \"VESTRA HERON\" left " + juce::String (c.unread) + " went unread. The editor may not show "
                   "everything the controller holds: choose Device > Sync to read it again. If answers are lost again, check the "
                   "controller's USB cable.");
        EXPECT_EQ (stateGroups()[std::make_pair ((uint8_t) 0x37, 1)], sim->getGroup (0x37, 1)) << "the next group was read";
    }
}

/** File > Save As, File > New and File > Load through the application's menus. */
class HeronProjectTest : public HeronShellFixture
{
protected:
    /** Every byte after each group's index, reserved bytes included, to the value. */
    void setEveryByte (uint8_t value)
    {
        for (const auto& kind : SimHeron::groupKinds())
            for (int n = 0; n < kind.instances; ++n)
                for (size_t k = 1; k < kind.items; ++k)
                    sim->setGroupByte (kind.command, n, k, value);
    }
};

TEST_F (HeronProjectTest, WhatTheControllerReportedIsSavedLoadedAndWrittenBackAsItWas)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = folder / "project.heron";

    // Distinct values; then the least and the most a data byte carries, and 18, which lies outside
    // every list the pages offer (17 channels, 16 colours, five modes): a controller may report them all.
    struct Setup
    {
        const char* what;
        int value; // -1: distinct values
    };
    const Setup setups[] { { "distinct", -1 }, { "lowest", 0x00 }, { "highest", 0x7F }, { "outside the lists", 0x12 } };

    for (const auto& setup : setups)
    {
        SCOPED_TRACE (setup.what);
        ScriptedPrompts::current().reset();
        if (setup.value < 0)
            sim->setDistinctValues (3);
        else
            setEveryByte ((uint8_t) setup.value);

        ASSERT_TRUE (invoke (MainComponent::syncCmd));
        ASSERT_TRUE (waitUntilSynced());
        const auto reported = simGroups();
        ASSERT_EQ (stateGroups(), reported);

        ScriptedPrompts::current().fileAnswers.push_back (file);
        if (file.exists())
            ScriptedPrompts::current().okAnswers.push_back (true); // Replace the last setup's file
        ASSERT_TRUE (invoke (MainComponent::saveAsCmd));
        ASSERT_TRUE (file.existsAsFile());

        juce::ValueTree project;
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        ASSERT_TRUE (ProjectFile::parse (bytes, "project.heron", device().getName(), project).wasOk());
        int ints = 0;
        for (int i = 0; i < project.getNumProperties(); ++i)
            ints += project.getProperty (project.getPropertyName (i)).isInt() ? 1 : 0;
        EXPECT_EQ (ints, 901);

        // Another setup on the controller and on the pages, then the file.
        sim->resetValues();
        ASSERT_TRUE (invoke (MainComponent::newCmd));
        sim->clearWrites();
        ScriptedPrompts::current().fileAnswers.push_back (file);
        ASSERT_TRUE (invoke (MainComponent::loadCmd));
        EXPECT_FALSE (prompted ("Cannot Load Project"));

        ASSERT_TRUE (pumpSettledUntil ([&] { return transferEnded() && device().isUpdated(); }, 20000, false));
        const auto writes = sim->getWrites();
        const std::set<std::pair<uint8_t, int>> written (writes.begin(), writes.end());
        EXPECT_EQ (written.size(), 48u) << "every group written";
        EXPECT_EQ (simGroups(), reported) << "the controller holds exactly what it reported";
        EXPECT_EQ (stateGroups(), reported);
    }
}

TEST_F (HeronSimulatorTest, TheBootloaderRequestRepeatsUntilTheControllerRestarts)
{
    ASSERT_TRUE (connectAndSync());
    sim->setReappearsInBootloader (true, 100);
    sim->clearReceived();
    const auto firmware = folder / "fw.syx";
    const std::vector<uint8_t> message { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x70, 0x01, 0xF7 };
    firmware.replaceWithData (message.data(), message.size());
    const auto path = firmware.getFullPathName();

    device().updateDeviceFirmwareFromFile (path);
    EXPECT_EQ (Heron::Firmware::FileLocation, path);
    ASSERT_NE (imp().getBootloaderThread(), nullptr);

    // The restart takes the machine's time while the hub's waits count its ticks: before each tick a controller
    // gone to restart is waited for until it is back.
    const auto inBootloader = [this]
    {
        if (sim->isRestarting())
            pumpUntil ([this] { return ! sim->isRestarting(); });
        return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == hub->getDevice (bootloaderIndex);
    };
    EXPECT_TRUE (tickHubUntil (inBootloader, 20000)) << story();
    ASSERT_FALSE (sim->getReceived().empty());
    EXPECT_EQ (heronRawBytes (sim->getReceived()[0]), heronBytes ({ 0x03, 0x30 }));
}

//==============================================================================
class HeronSettingsPageTest : public HeronSimFixture
{
protected:
    HeronDeviceSettingsV010000& page()
    {
        auto* p = dynamic_cast<HeronDeviceSettingsV010000*> (imp().getPage (1));
        jassert (p != nullptr);
        return *p;
    }

    juce::ComboBox& combo (Parameter p) { return *dynamic_cast<juce::ComboBox*> (page().findControl (p)); }
    juce::Slider& slider (Parameter p) { return *dynamic_cast<juce::Slider*> (page().findControl (p)); }

    void SetUp() override
    {
        HeronSimFixture::SetUp();
        ASSERT_TRUE (connectAndSync());
        page().setSize (1000, 700);
        sim->clearReceived();
        sim->clearWrites();
    }
};

TEST_F (HeronSettingsPageTest, EditsSendTheWholeGroupAndTheControllerKeepsThem)
{
    combo (VelocityMode).setSelectedItemIndex (1, juce::sendNotificationSync);
    slider (VelocityKeyBoardFixed).setValue (64, juce::sendNotificationSync);
    combo (UserMidiChannel).setSelectedItemIndex (15, juce::sendNotificationSync);

    ASSERT_TRUE (pumpUntil ([&] { return sim->getWrites().size() == 3; }));
    EXPECT_EQ (sim->getGroup (0x3A, 0)[3], 64) << "payload position 3";
    EXPECT_EQ (sim->getGroup (0x42, 0)[2], 0x10) << "\"16\" is value 16";
    EXPECT_EQ (state().getValue (UserMidiChannel), 16);
    EXPECT_EQ (received().back().size(), 19u) << "F0, 17 body bytes, F7";
    pumpMessages (100);
    EXPECT_EQ (sim->getWrites().size(), 3u) << "the answers are shown, not sent back";
    EXPECT_EQ (stateGroups(), simGroups());
}

// A value beyond what a message carries went out as a byte above 7F, which ends the controller's
// message early: the group never arrived. Now it goes out as the largest value a byte carries; a
// combo box that lost its item sends nothing.
TEST_F (HeronSettingsPageTest, NoEditPutsAByteAbove7FOnTheWire)
{
    combo (DAWMode).setSelectedId (0, juce::sendNotificationSync);
    pumpMessages (100);
    EXPECT_EQ (sim->getNumReceived(), 0) << "no item, no value";

    page().setParameterState (VelocityKeyBoardFixed, 200);
    ASSERT_TRUE (pumpUntil ([&] { return sim->getWrites().size() == 1; }, 60000));
    EXPECT_EQ (sim->getGroup (0x3A, 0)[3], 0x7F);
    EXPECT_EQ (state().getValue (VelocityKeyBoardFixed), 0x7F);
}

TEST_F (HeronSettingsPageTest, TheVelocityModeEnablesItsControlsAfterTheCoordinatorsDelay)
{
    EXPECT_FALSE (slider (VelocityKeyBoardFixed).isEnabled());
    sim->setGroupByte (0x3A, 0, 1, 1);
    ASSERT_TRUE (sim->sendGroup (0x3A, 0));
    ASSERT_TRUE (pumpUntil ([&] { return slider (VelocityKeyBoardFixed).isEnabled(); }, 60000));
    EXPECT_TRUE (combo (VelocityDrumCurve).isEnabled());
    EXPECT_EQ (combo (VelocityMode).getSelectedItemIndex(), 1);
}

TEST_F (HeronSettingsPageTest, NoToHostRestoresTheShownModeAndSendsNothing)
{
    sim->setGroupByte (0x42, 0, 5, 1); // Device
    ASSERT_TRUE (sim->sendGroup (0x42, 0));
    ASSERT_TRUE (pumpUntil ([&] { return combo (USBMode).getSelectedItemIndex() == 1; }));
    sim->clearReceived();

    ScriptedPrompts::current().okAnswers.push_back (false);
    combo (USBMode).setSelectedItemIndex (2, juce::sendNotificationSync);
    pumpMessages (100);
    EXPECT_EQ (combo (USBMode).getSelectedItemIndex(), 1);
    EXPECT_EQ (state().getValue (USBMode), 1);
    EXPECT_EQ (sim->getNumReceived(), 0);

    ScriptedPrompts::current().okAnswers.push_back (true);
    combo (USBMode).setSelectedItemIndex (2, juce::sendNotificationSync);
    ASSERT_TRUE (pumpUntil ([&] { return sim->getGroup (0x42, 0)[5] == 2; }));
}

TEST_F (HeronSettingsPageTest, AFactoryResetIsAnsweredOnceByItsOwnReply)
{
    auto& presets = page().getFactoryPresetCombo();
    presets.setSelectedItemIndex (9, juce::dontSendNotification); // M 10
    ScriptedPrompts::current().okAnswers.push_back (true);
    page().getResetButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompted ("Device reset Successful"); }));
    EXPECT_EQ (received().front(), heronBytes ({ 0x44, 0x0A }));
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message, "The M 10 preset is reseted");
    EXPECT_FALSE (page().isAwaitingResetAnswer());

    // Later replies are group answers, not reset answers: no more boxes.
    const auto boxes = ScriptedPrompts::current().shown.size();
    ASSERT_TRUE (sim->sendGroup (0x36, 0));
    settleTraffic(); // the group has reached the page
    pumpMessages (100);
    EXPECT_EQ (ScriptedPrompts::current().shown.size(), boxes);

    presets.setSelectedItemIndex (10, juce::dontSendNotification); // ALL
    ScriptedPrompts::current().okAnswers.push_back (true);
    sim->clearReceived();
    page().getResetButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ScriptedPrompts::current().shown.size() > boxes + 1; }));
    EXPECT_EQ (received().front(), heronBytes ({ 0x44, 0x0B }));
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message, "All presets are reseted");
    EXPECT_EQ (sim->getResets(), (std::vector<int> { 10, 11 }));
}

TEST_F (HeronSettingsPageTest, AResetNobodyAnswersSaysSoAndThePageMayGoWhileItWaits)
{
    // The wait's passes are held while the test looks at it, then quick: what its 10 s come to.
    std::atomic<bool> held { true };
    WorkerPassGate::set ([&held] { return ! held.load(); });
    WorkerThread::setTickOverrideMs (1);
    const auto restore = juce::ScopeGuard { [] { WorkerPassGate::set ({}); WorkerThread::setTickOverrideMs (0); } };

    sim->setBehaviour (SimController::Behaviour::silent);
    ScriptedPrompts::current().okAnswers.push_back (true);
    page().getResetButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return sim->getNumReceived() > 0; }));
    EXPECT_TRUE (page().isAwaitingResetAnswer());

    held = false;
    ASSERT_TRUE (pumpUntil ([&] { return prompted ("Device reset"); }));
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message, "The controller did not answer the factory reset.");
    EXPECT_FALSE (page().isAwaitingResetAnswer());

    held = true;
    ScriptedPrompts::current().reset();
    ScriptedPrompts::current().okAnswers.push_back (true);
    page().getResetButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return page().isAwaitingResetAnswer(); }));

    // A new connection replaces the implementation, and the page with it, while the wait runs.
    device().supportFirmwareVersion (0x010000);
    pumpMessages (200);
    EXPECT_FALSE (prompted ("Device reset"));
}

TEST_F (HeronSimulatorTest, AControllerUnpluggedMidSyncIsDroppedAndReadAnewWhenItReturns)
{
    sim->unplugAt (0x39, 5);
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->isPlugged(); }, 60000));

    tickHub (2);
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_EQ (imp().getSyncThread(), nullptr) << "the sync was stopped with the controller";

    sim->setDistinctValues (9);
    ASSERT_TRUE (sim->replug());
    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (stateGroups(), simGroups());
}

// A Heron that answers only its product request is unplugged mid-sync and another plugged in under the same name before
// the next poll. That poll ends the first one's sync: it never claims later that the controller left its requests
// unanswered, and the new Heron is asked and read.
TEST_F (HeronSimulatorTest, AHeronReplacedMidSyncEndsItsSyncAtTheNextPollAndTheNewOneIsRead)
{
    sim->setUnanswered ([] (const juce::MidiMessage& m) { return ! (m.isSysEx() && m.getSysExDataSize() > 7 && m.getSysExData()[7] == 0x08); });
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return imp().getSyncThread() != nullptr && sim->getNumReceived() >= 6; }, 60000)) << "its sync is under way";

    // Kept linked, the old socket file cannot hand its inode on: the new one is another file whatever the file system.
    ASSERT_EQ (::link (sim->getSocketFile().getFullPathName().toRawUTF8(), (folder / "old socket kept").getFullPathName().toRawUTF8()), 0);
    sim->unplug();
    const auto old = std::move (sim);
    sim = std::make_unique<SimHeron> (folder.get(), folder / "usb");
    sim->setDistinctValues (7);
    sim->setBehaviour (SimController::Behaviour::silent); // until the test has looked
    followTrafficOf (*sim);

    tickHub (1);
    EXPECT_EQ (imp().getSyncThread(), nullptr) << "the sync ended at the poll that saw the controller go";
    EXPECT_EQ (WorkerPassGate::getNumRunning(), 0);
    // The request reaches the new one's socket in its own time.
    ASSERT_TRUE (pumpSettledUntil ([&] { return sim->getNumReceived() >= 1; }, 10000, false)) << "the new one is asked for its version";

    sim->setBehaviour (SimController::Behaviour::normal);
    ASSERT_TRUE (tickHubUntil ([&] { return device().isSynced() && device().getStatus() == DEVICE_READY; }, 60000)) << story();
    EXPECT_EQ (stateGroups(), simGroups());
    pumpMessages (100);
    EXPECT_FALSE (prompted ("Sync Incomplete")) << story();
}

//==============================================================================
using HeronFirmwareMenuTest = HeronShellFixture;

TEST_F (HeronFirmwareMenuTest, TheChooserOffersSyxFilesAndAFileWithoutAMessageIsRefusedBeforeTheControllerIsAsked)
{
    ASSERT_TRUE (connectAndSync());
    sim->clearReceived();

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };

    // A raw ".bin" image holds no SysEx; an unclosed message, a damaged one or nothing are no better.
    const Case cases[] {
        { "fw.bin", { 0x12, 0x34, 0x56, 0x78 }, "This is not a firmware file for the Heron (the firmware file holds no complete SysEx message)" },
        { "open.syx", { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x70, 0x01 },
          "This is not a firmware file for the Heron (the firmware file holds no complete SysEx message)" },
        { "damaged.syx", { 0xF0, 0x00, 0x6A, 0x90, 0x01, 0xF7 }, "This is not a firmware file for the Heron (message 1 of the firmware file is damaged)" },
        { "empty.syx", {}, "The firmware file is empty" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedPrompts::current().reset();
        const auto file = folder / c.name;
        file.replaceWithData (c.bytes.data(), c.bytes.size());
        ASSERT_TRUE (file.create().wasOk()); // a file replaced by no data is deleted: the empty one is made here
        ASSERT_EQ (file.getSize(), (juce::int64) c.bytes.size());

        ScriptedPrompts::current().fileAnswers.push_back (file);
        ASSERT_TRUE (invoke (MainComponent::firmwareUpgradeCmd));
        ASSERT_FALSE (ScriptedPrompts::current().shown.empty());
        EXPECT_EQ (ScriptedPrompts::current().shown.front().title, "Select a firmware file for the Heron on port \"" + sim->getPortName() + "\"...");
        EXPECT_EQ (ScriptedPrompts::current().shown.front().patterns, "*.syx");

        // The upgrade ends before it began; the hub's next tick tells it, naming the controller and its port.
        tickHub (1);
        ASSERT_TRUE (prompted ("Cannot Update Firmware"));
        const auto message = ScriptedPrompts::current().shown.back().message;
        EXPECT_TRUE (message.startsWith ("The Heron on port \"" + sim->getPortName() + "\":\n" + c.why)) << message;
        EXPECT_EQ (imp().getBootloaderThread(), nullptr);
        EXPECT_TRUE (Heron::Firmware::FileLocation.isEmpty());
        EXPECT_EQ (device().getStatus(), DEVICE_READY);
    }

    tickHub (4);
    pumpMessages (100);
    EXPECT_EQ (sim->getNumReceived(), 0) << "the controller was not asked into its bootloader";
    EXPECT_EQ (hub->getCurrentDevice()->device, &device());

    // A file of messages goes ahead: it is handed over and the controller is asked to restart.
    const std::vector<uint8_t> good { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x70, 0x01, 0x02, 0xF7,
                                      0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x71, 0x03, 0xF7 };
    const auto file = folder / "fw.syx";
    file.replaceWithData (good.data(), good.size());
    ScriptedPrompts::current().fileAnswers.push_back (file);
    ASSERT_TRUE (invoke (MainComponent::firmwareUpgradeCmd));
    EXPECT_EQ (Heron::Firmware::FileLocation, file.getFullPathName());
    EXPECT_NE (imp().getBootloaderThread(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->getReceived().empty(); }, 60000));
    EXPECT_EQ (heronRawBytes (sim->getReceived()[0]), heronBytes ({ 0x03, 0x30 }));
}
