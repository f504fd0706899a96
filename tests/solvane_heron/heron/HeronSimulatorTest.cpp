#include "HeronSimFixture.h"
#include "common/SyncCodes.h"
#include "project/ProjectFile.h"

#include <set>
#include "heron/HeronDeviceSettingsV010000.h"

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
    ASSERT_TRUE (pumpUntil ([&] { return transferEnded(); }, 30000));

    int fader1 = 0;
    for (auto& r : received())
        fader1 += r == heronBytes ({ 0x37, 0x00 }) ? 1 : 0;

    EXPECT_EQ (fader1, 5);
    EXPECT_FALSE (device().isSynced());
    ASSERT_TRUE (prompted ("Sync Incomplete"));
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message, "1 of 48 groups were not read from the controller.");
    EXPECT_EQ (stateGroups()[std::make_pair ((uint8_t) 0x37, 1)], sim->getGroup (0x37, 1)) << "the next group was read";
}

TEST_F (HeronSimulatorTest, AProjectRoundTripsAndIsWrittenWhole)
{
    sim->setDistinctValues (3);
    ASSERT_TRUE (connectAndSync());
    const auto first = simGroups();
    const auto file = ProjectFile::create (device());

    juce::ValueTree project;
    ASSERT_TRUE (ProjectFile::parse (file, "project.heron", device().getName(), project).wasOk());
    int ints = 0;
    for (int i = 0; i < project.getNumProperties(); ++i)
        ints += project.getProperty (project.getPropertyName (i)).isInt() ? 1 : 0;
    EXPECT_EQ (ints, 901);

    // Values within their ranges, so the file is taken.
    sim->resetValues();
    device().setDefaultValues();
    for (int p = 0; p < numParameters; ++p)
        project.setProperty (ParamTable[p].name, (int) ParamTable[p].maxValue, nullptr);
    ASSERT_TRUE (device().setDeviceValues (&project));
    sim->clearWrites();
    device().updateDevice();

    ASSERT_TRUE (pumpUntil ([&] { return transferEnded() && device().isUpdated(); }, 20000));
    const auto writes = sim->getWrites();
    const std::set<std::pair<uint8_t, int>> written (writes.begin(), writes.end());
    EXPECT_EQ (written.size(), 48u) << "every group written";
    EXPECT_EQ (sim->getGroup (0x42, 0)[5], 2) << "USBMode at its maximum";
    EXPECT_EQ (sim->getGroup (0x36, 8)[1], 4) << "Knob9Mode";
    EXPECT_EQ (stateGroups(), simGroups());
    (void) first;
}

TEST_F (HeronSimulatorTest, TheBootloaderRequestRepeatsUntilTheControllerRestarts)
{
    ASSERT_TRUE (connectAndSync());
    sim->setReappearsInBootloader (true, 100);
    sim->clearReceived();
    const auto path = (folder / "fw.syx").getFullPathName();

    device().updateDeviceFirmwareFromFile (path);
    EXPECT_EQ (Heron::Firmware::FileLocation, path);
    ASSERT_NE (imp().getBootloaderThread(), nullptr);

    bool reached = false;
    for (int i = 0; i < 60 && ! reached; ++i)
    {
        tickHub (1);
        pumpMessages (30);
        reached = hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == hub->getDevice (bootloaderIndex);
    }

    EXPECT_TRUE (reached);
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

TEST_F (HeronSettingsPageTest, TheVelocityModeEnablesItsControlsAfterTheCoordinatorsDelay)
{
    EXPECT_FALSE (slider (VelocityKeyBoardFixed).isEnabled());
    sim->setGroupByte (0x3A, 0, 1, 1);
    ASSERT_TRUE (sim->sendGroup (0x3A, 0));
    ASSERT_TRUE (pumpUntil ([&] { return slider (VelocityKeyBoardFixed).isEnabled(); }, 2000));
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
    sim->setBehaviour (SimController::Behaviour::silent);
    ScriptedPrompts::current().okAnswers.push_back (true);
    page().getResetButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return sim->getNumReceived() > 0; }));
    EXPECT_TRUE (page().isAwaitingResetAnswer());

    page().resetAnswerTimedOut(); // what the 10 s timer does
    ASSERT_TRUE (prompted ("Device reset"));
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message, "The controller did not answer the factory reset.");
    EXPECT_FALSE (page().isAwaitingResetAnswer());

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
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->isPlugged(); }, 10000));

    tickHub (2);
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_EQ (imp().getSyncThread(), nullptr) << "the sync was stopped with the controller";

    sim->setDistinctValues (9);
    ASSERT_TRUE (sim->replug());
    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (stateGroups(), simGroups());
}
