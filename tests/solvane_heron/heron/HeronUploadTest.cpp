/*
 * Runs a firmware upload through the real hub against a simulated controller that sits in its
 * bootloader. A test writes a firmware file, hands its path over and clicks Update; waitUntil then
 * pumps messages and ticks the hub until a prompt or a device change shows the outcome. What
 * arrived is read from the simulator, and what the user was told from ScriptedPrompts. The path,
 * the prompts, the logger and an environment variable are shared by the whole process, so the
 * fixture sets or clears them around each test.
 */
#include "../../solvane_core/FakeAppEnvironment.h"
#include "HubTraffic.h"
#include "ScriptedPrompts.h"
#include "SimBootloaderController.h"
#include "TestHelpers.h"
#include "bootloader/BootloaderDisplay.h"
#include "heron/HeronDescriptor.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/UpdateService.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Does nothing on a version check or download, so the prompts a test sees do not come from an
// update check.
class SilentUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool) override {}
};

/** A firmware message as a ".syx" file holds it: the Heron header, a command and data. */
std::vector<uint8_t> firmwareMessage (uint8_t command, int dataBytes)
{
    std::vector<uint8_t> m { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, command };
    // The data depends on the command, so mixed-up messages show. The mask keeps it to seven bits,
    // as SysEx data must be: command 0x10 starts at 112 and wraps to 0 at i = 16, and no byte can
    // pass for the closing F7.
    for (int i = 0; i < dataBytes; ++i)
        m.push_back ((uint8_t) ((command * 7 + i) & 0x7F));
    m.push_back (0xF7);
    return m;
}
} // namespace

/** The real hub with the Heron in its bootloader, simulated through the port folder. */
class HeronUploadTest : public ::testing::Test
{
protected:
    static constexpr int bootloaderIndex = 14;

    // The variable is set and the simulator created before the hub exists, so the first tick
    // already finds both in place. The test body starts with the bootloader as the current, ready
    // device.
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        juce::Logger::setCurrentLogger (&log);
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        sim = std::make_unique<SimBootloaderController> (folder.get(), SimBootloaderController::row ("Heron"));
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false);
        traffic.watch (*hub);
        hub->tick();
        ASSERT_TRUE (waitUntil ([&] { return current() == hub->getDevice (bootloaderIndex) && current()->getStatus() == DEVICE_READY; }));
    }

    // Counting stops before the hub goes, and the hub goes before the simulator it talks to. The
    // logger is detached because log dies with the fixture while JUCE would keep the pointer.
    void TearDown() override
    {
        traffic.stop();
        hub.reset();
        sim.reset();
        Heron::Firmware::FileLocation.clear();
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
        juce::Logger::setCurrentLogger (nullptr);
    }

    // Alternates pumping with a hub tick until the condition holds. The condition is tried once
    // more at the end, so that the effect of the last tick still counts.
    bool waitUntil (std::function<bool()> done, int timeoutMs = 20000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            if (pumpUntil (done, 50))
                return true;
            traffic.settle (sim.get()); // the hub's time-outs count ticks: a late answer must not pass for a missing one
            hub->tick();
        }
        return done();
    }

    // Null while no device is current, which is how a dropped controller shows.
    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }
    bool prompted (const juce::String& title) { return ScriptedPrompts::current().wasShown (title); }

    /** Hands the file over as the editor does and presses Update on the bootloader page. */
    void update (const juce::File& file)
    {
        Heron::Firmware::FileLocation = file.getFullPathName();
        auto* page = dynamic_cast<BootloaderDisplay*> (current()->getPage (0));
        // This ends the helper alone, not the calling test; the caller then fails on its own wait.
        ASSERT_NE (page, nullptr);
        // JUCE posts the click as a message, so the upload starts once waitUntil pumps, not within
        // this call.
        page->getUpdateButton().triggerClick();
    }

    juce::File writeFile (const std::vector<uint8_t>& bytes)
    {
        auto file = folder / "firmware.syx";
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    // Members are destroyed in reverse order, so the logger and the folder outlive the simulator
    // and the hub that use them.
    CapturingLogger log;
    TempFolder folder;
    SilentUpdateService updates;
    std::unique_ptr<SimBootloaderController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    HubTraffic traffic; // after the hub: it stops counting before the hub goes
};

TEST_F (HeronUploadTest, UpdateSendsEveryMessageOfTheFileOneAnswerAtATime)
{
    const std::vector<uint8_t> commands { 0x10, 0x11, 0x12, 0x13, 0x73 }; // 73: the simulated file's end
    std::vector<uint8_t> bytes { 0x00, 0x42 }; // stray bytes before the first message are no message
    std::vector<uint8_t> data;

    for (auto c : commands)
    {
        const auto m = firmwareMessage (c, 40);
        bytes.insert (bytes.end(), m.begin(), m.end());
        // Drops F0, the seven header bytes and the command in front and F7 behind: of 50 bytes 40
        // are left, 200 over the five messages.
        data.insert (data.end(), m.begin() + 9, m.end() - 1);
    }

    update (writeFile (bytes));
    ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result"); }, 30000));
    EXPECT_EQ (sim->getFirmwareCommands(), commands) << "each message once, in file order";
    EXPECT_EQ (sim->getFirmwareFile(), data);
    EXPECT_FALSE (prompted ("Cannot Update Firmware"));
    EXPECT_TRUE (Heron::Firmware::FileLocation.isEmpty()) << "the handed-over file is taken";
}

TEST_F (HeronUploadTest, AMissingFileEndsInAMessageBeforeAnythingIsSent)
{
    // The path is handed over without the file being written, so the failure comes from opening
    // it.
    update (folder / "missing.syx");
    ASSERT_TRUE (waitUntil ([&] { return prompted ("Cannot Update Firmware"); }, 10000));
    EXPECT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once";
    const auto message = ScriptedPrompts::current().shown.front().message;
    EXPECT_TRUE (message.startsWith ("The Heron on port \"") && message.contains ("\":\nThe firmware file was not found")) << message;
    EXPECT_TRUE (sim->getFirmwareCommands().empty());
    EXPECT_FALSE (prompted ("Device Update Result"));
}

TEST_F (HeronUploadTest, AControllerUnpluggedMidUploadEndsInAClearMessage)
{
    std::vector<uint8_t> bytes;
    // Six messages are in the file and the failure is set at three, so there are three more that
    // must not go out.
    for (uint8_t c = 0x10; c < 0x16; ++c)
    {
        const auto m = firmwareMessage (c, 20);
        bytes.insert (bytes.end(), m.begin(), m.end());
    }

    sim->failFrom (3, SimBootloaderController::Failure::unplugged);
    update (writeFile (bytes));
    // The drop and the prompt are awaited separately, as the prompt may follow the drop by some
    // ticks.
    ASSERT_TRUE (waitUntil ([&] { return current() == nullptr; }, 20000)) << "the controller is dropped";
    EXPECT_TRUE (waitUntil ([&] { return prompted ("Cannot Update Firmware"); }, 5000));
    EXPECT_FALSE (prompted ("Device Update Result"));
    EXPECT_EQ (sim->getFirmwareCommands().size(), 3u) << "nothing after the third";
}

TEST_F (HeronUploadTest, ASilentControllerEndsTheUploadWithinTheResponseTime)
{
    std::vector<uint8_t> bytes;
    for (uint8_t c = 0x10; c < 0x14; ++c)
    {
        const auto m = firmwareMessage (c, 20);
        bytes.insert (bytes.end(), m.begin(), m.end());
    }

    // Here the controller stays connected but stops answering, so the response time has to end the
    // upload. Two of the four messages reach it.
    sim->failFrom (2, SimBootloaderController::Failure::silent);
    update (writeFile (bytes));
    // The wait is long because the hub has to tick its way through the whole response time first.
    ASSERT_TRUE (waitUntil ([&] { return prompted ("Cannot Update Firmware"); }, 60000));
    EXPECT_FALSE (prompted ("Device Update Result"));
    EXPECT_EQ (sim->getFirmwareCommands().size(), 2u);
}
