#include "HeronSimFixture.h"
#include "common/SyncCodes.h"
#include "project/ProjectFile.h"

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
    EXPECT_EQ (sim->getWrites().size(), 48u);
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
