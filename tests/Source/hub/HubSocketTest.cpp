#include "SimDunlin.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

// The hub over the real port folder, against a simulated Dunlin.
class HubSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        dunlin = std::make_unique<SimDunlin> (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    }

    void TearDown() override
    {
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
    std::unique_ptr<SolvaneComponent> hub;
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
    ASSERT_TRUE (dunlin->waitForReceived (1, 5000));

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
    ASSERT_TRUE (dunlin->waitForReceived (1, 5000));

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
