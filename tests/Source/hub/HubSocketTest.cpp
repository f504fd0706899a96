#include "PostedMessages.h"
#include "CapturingLogger.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimDunlin.h"
#include "SimPetrel.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <unistd.h>

// The hub over the real port folder, against a simulated Dunlin.
class HubSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        dunlin = std::make_unique<SimDunlin> (folder.get());
        auto ports = std::make_unique<SocketFolderMidiBackend> (folder.get());
        backend = ports.get();
        hub = std::make_unique<SolvaneComponent> (std::move (ports), nullptr, false);
        traffic.watch (*hub, *dunlin);
    }

    /** Whether the hub's next poll finds the Dunlin's port. */
    bool listed()
    {
        for (const auto& port : backend->getAvailableInputs())
            if (port.name == dunlin->getPortName())
                return true;
        return false;
    }

    void TearDown() override
    {
        traffic.stop();
        hub.reset();
        dunlin.reset();
        unsetenv ("SOLVANE_USB_ROOT");
    }

    bool firmwareReported()
    {
        auto* cd = hub->getCurrentDevice();
        return cd != nullptr && cd->firmwareVersion >= 0;
    }

    TempFolder folder;
    std::unique_ptr<SimDunlin> dunlin;
    SocketFolderMidiBackend* backend = nullptr; // the hub's
    std::unique_ptr<SolvaneComponent> hub;
    SettledTraffic traffic; // ticks the hub only once nothing is on its way
};

TEST_F (HubSocketTest, SimulatedDunlinIsFoundAskedAndShown)
{
    dunlin->setFirmwareVersion ({ 1, 2, 3 });
    hub->tick();
    ASSERT_TRUE (pumpUntil ([this] { return firmwareReported(); }));
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, Solvane::packVersion (1, 2, 3));
    EXPECT_NE (hub->getShownPage(), nullptr);
    EXPECT_EQ (hub->getPanel().getFirmwareText(), "Firmware: v1.2.3");
}

TEST_F (HubSocketTest, GarbageBeforeTheReplyNeitherCrashesNorHangs)
{
    dunlin->setBehaviour (SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (dunlin->waitForReceived (1, 60000));

    std::vector<juce::uint8> garbage { 0x12, 0x34, 0x80, 0xF0, 0x00, 0x6A, 0x90, 0x3C }; // stray data, truncated SysEx
    garbage.push_back (0xF0);
    garbage.insert (garbage.end(), 70 * 1024, 0x11); // an endless SysEx over the limit
    garbage.push_back (0xF7);
    garbage.insert (garbage.end(), { 0xF8, 0xFE, 0xF4 });
    ASSERT_TRUE (dunlin->sendRaw (garbage.data(), garbage.size()));

    ASSERT_TRUE (dunlin->send (SimDunlin::makeMessage (0x00, { 1, 0, 0, 1, 0, 7 })));
    ASSERT_TRUE (pumpUntil ([this] { return firmwareReported(); }));
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, Solvane::packVersion (1, 0, 7));
}

TEST_F (HubSocketTest, UnpluggedMidExchangeIsDroppedCleanly)
{
    dunlin->setBehaviour (SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (dunlin->waitForReceived (1, 60000));

    dunlin->unplug();
    hub->sendToMidiOutputs (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1), "into a closed connection");
    hub->tick();
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_TRUE (hub->getConnectedDevices().isEmpty());

    // Plugged in again: found, asked again and answered.
    dunlin->setBehaviour (SimController::Behaviour::normal);
    ASSERT_TRUE (dunlin->replug());
    hub->tick();
    EXPECT_TRUE (pumpUntil ([this] { return firmwareReported(); }));
}

// A controller that has not answered yet shows no half-filled version line ("Firmware: v").
TEST_F (HubSocketTest, ASilentControllerShowsNoVersionLine)
{
    dunlin->setBehaviour (SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (dunlin->waitForReceived (1, 60000));

    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (handlePostedMessages());
        hub->tick();
    }

    ASSERT_NE (hub->getCurrentDevice(), nullptr);
    EXPECT_TRUE (hub->getPanel().isVisible());
    EXPECT_EQ (hub->getPanel().getFirmwareText(), "");

    // Its answer fills the line.
    dunlin->setBehaviour (SimController::Behaviour::normal);
    ASSERT_TRUE (traffic.tickUntil ([this] { return firmwareReported(); }));
    EXPECT_EQ (hub->getPanel().getFirmwareText(), "Firmware: v1.0.0");
}

// A controller whose process died without closing its port leaves its socket file behind, with nobody listening.
// The hub drops it at once (not after its requests have timed out), does not find it again while the stale file
// stays, and finds it when it comes back.
TEST_F (HubSocketTest, AControllerWhoseProcessDiedIsDroppedAtOnceAndFoundAgain)
{
    hub->tick();
    ASSERT_TRUE (pumpUntil ([this] { return firmwareReported(); }));
    ASSERT_TRUE (handlePostedMessages());

    const int sentBeforeDeath = traffic.getHubSent();
    dunlin->die();
    ASSERT_TRUE (dunlin->getSocketFile().exists()) << "the stale socket file stays";

    // The hub's connection learns of the hang-up on its reader thread; no hub tick runs until it has, so the
    // count of ticks below does not depend on how soon that thread runs.
    ASSERT_TRUE (pumpUntil ([this] { return ! listed(); }, 60000)) << "the hung-up port is no longer listed";

    int ticks = 0;
    while (! hub->getConnectedDevices().isEmpty() && ticks < 40)
    {
        hub->tick();
        ++ticks;
        ASSERT_TRUE (handlePostedMessages());
    }

    EXPECT_TRUE (hub->getConnectedDevices().isEmpty());
    EXPECT_EQ (ticks, 1) << "dropped at the poll after its connection was hung up, not after its requests timed out";
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);

    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE (handlePostedMessages());
        hub->tick();
    }
    EXPECT_TRUE (hub->getConnectedDevices().isEmpty()) << "a socket nobody serves is no controller";
    EXPECT_LE (traffic.getHubSent() - sentBeforeDeath, 2);

    ASSERT_TRUE (dunlin->replug());
    traffic.recount(); // what went into the dead connection is lost
    EXPECT_TRUE (traffic.tickUntil ([this] { return firmwareReported(); })) << "found again when it returns";
}

// A socket file left from before the application started refuses the connection: the port counts as unplugged at
// the next poll and stays so until a controller serves it again.
TEST_F (HubSocketTest, APortThatRefusesItsConnectionCountsAsUnplugged)
{
    dunlin->die();
    ScriptedPrompts::current().reset();

    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE (handlePostedMessages());
        hub->tick();
    }

    EXPECT_TRUE (hub->getConnectedDevices().isEmpty());
    EXPECT_LE (ScriptedPrompts::current().shown.size(), 1u) << "at most the one failed open is reported";

    ASSERT_TRUE (dunlin->replug());
    traffic.recount();
    EXPECT_TRUE (traffic.tickUntil ([this] { return firmwareReported(); }));
}

// A controller beside the selected one, its process killed: nothing of it is open, its socket file stays and nobody
// serves it. The next poll finds it unplugged (its button goes), not a click on it; the selected one stays so.
TEST_F (HubSocketTest, AKilledControllerBesideTheSelectedOneIsUnpluggedAtTheNextPoll)
{
    hub->tick();
    ASSERT_TRUE (pumpUntil ([this] { return firmwareReported(); }));
    const auto* selected = hub->getCurrentDevice();

    SimPetrel petrel (folder.get());
    ASSERT_TRUE (traffic.tickUntil ([this] { return hub->getConnectedDevices().size() == 2; }));
    EXPECT_EQ (hub->getHeader().getDeviceList().getNumButtons(), 2);

    ScriptedPrompts::current().reset();
    petrel.die();
    ASSERT_TRUE (petrel.getSocketFile().exists()) << "the stale socket file stays";
    hub->tick();
    EXPECT_EQ (hub->getConnectedDevices().size(), 1) << "still listed after the poll";
    EXPECT_EQ (hub->getHeader().getDeviceList().getNumButtons(), 1);
    EXPECT_EQ (hub->getCurrentDevice(), selected);
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << ScriptedPrompts::current().shown.front().title;
}

// A Dunlin unplugged and another plugged in under the same name between two polls: the next poll takes it for a new
// controller (the old one's ports closed, the new one found, asked and read), and what is sent next, Device > Sync
// included, reaches the new one rather than the dead connection.
TEST_F (HubSocketTest, AControllerReplacedBetweenTwoPollsIsANewControllerAtTheNextPoll)
{
    hub->tick();
    ASSERT_TRUE (pumpUntil ([this] { return firmwareReported(); }));
    ASSERT_TRUE (traffic.tickUntil ([this] { return hub->getCurrentDevice()->device->getStatus() == Solvane::DEVICE_READY; }));
    const ConnectedDevice::Ptr before = hub->getCurrentDevice();

    // Kept linked, the old socket file cannot hand its inode on: the new one is another file whatever the file system.
    const auto socket = dunlin->getSocketFile().getFullPathName();
    ASSERT_EQ (::link (socket.toRawUTF8(), (folder / "old socket kept").getFullPathName().toRawUTF8()), 0);
    dunlin->unplug();
    SimDunlin fresh (folder.get());
    fresh.setFirmwareVersion ({ 2, 0, 1 });

    const CapturingLogger log;
    hub->tick();
    EXPECT_EQ (log.count ("Another controller took the place of the Dunlin on port \"" + dunlin->getPortName() + "\""), 1)
        << log.getLines().joinIntoString ("\n");
    ASSERT_EQ (hub->getConnectedDevices().size(), 1);
    EXPECT_NE (hub->getConnectedDevices()[0].get(), before.get()) << "found as a new controller at the next poll";
    ASSERT_TRUE (fresh.waitForReceived (1, 60000)) << "asked for its version at once";
    ASSERT_TRUE (pumpUntil ([this] { return firmwareReported(); }, 60000));
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, Solvane::packVersion (2, 0, 1));

    ASSERT_TRUE (traffic.tickUntil ([this] { return hub->getCurrentDevice()->device->getStatus() == Solvane::DEVICE_READY; }, 60000));
    fresh.clearReceived();
    hub->syncCurrentDevice();
    // The sync's requests go out from its worker, which passes with the message thread locked: the loop runs meanwhile.
    ASSERT_TRUE (pumpUntil ([&] { return fresh.getNumReceived() > 0; }, 60000)) << "Device > Sync reaches the new controller";
}
