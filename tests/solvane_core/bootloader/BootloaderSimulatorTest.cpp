/*
 * Runs the hub against simulated controllers that sit in their bootloaders, joined through a
 * temporary folder that both sides open as their MIDI ports. The first fixture drives the hub
 * component alone and checks recognition, Marten uploads and their failures; the second drives the
 * whole application shell through the firmware menu and the upgrade button. In both, start() makes
 * the controller and then the hub, and waitUntil() moves time on by pumping messages and ticking
 * the hub by hand. Results are read from the scripted prompts and from what the simulated
 * controller received.
 */
#include "../FakeAppEnvironment.h"
#include "HubTraffic.h"
#include "ScriptedPrompts.h"
#include "SimBootloaderController.h"
#include "SimShell.h"
#include "TestHelpers.h"

#include "beluga/BelugaDescriptor.h"
#include "bootloader/BootloaderDisplay.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineDescriptor.h"
#include "heron/HeronDescriptor.h"
#include "hub/SolvaneComponent.h"
#include "marten/MartenDescriptor.h"
#include "midi/SocketFolderMidiBackend.h"
#include "plover/PloverDescriptor.h"
#include "siskin/SiskinDescriptor.h"
#include "update/UpdateService.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Stands in for the update service so that no check or download starts; the download callback is
// never called. The hub gets a plain pointer to it, so the fixture declares it before the hub and
// it outlives the hub.
class NoUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool) override {}
};

// Where each model and its bootloader mode sit in the device table, with the names the hub shows.
struct Recognition
{
    const char* model;
    // Positions for the hub's getDevice(). In each row the bootloader's entry directly follows its
    // application's, as 5 and 6 for the Marten.
    int applicationIndex, bootloaderIndex;
    int applicationProductId;
    const char* bootloaderName;
};

const Recognition recognitions[] = {
    { "Marten", 5, 6, 0x128f, "MARTEN" },
    { "Ermine", 7, 8, 0x1291, "ERMINE_BOOTLOADER" },
    { "Plover", 9, 10, 0x12cf, "Harlun Plover" },
    { "Siskin", 11, 12, 0x129A, "SISKIN" },
    { "Heron", 13, 14, 0x12DB, "HERON" },
    { "Beluga", 15, 16, 0x12E0, "BELUGABoot" },
};

// The product reply each simulated bootloader sends: its bootloader and firmware versions.
const struct { const char* model; int bootloaderVersion, firmwareVersion; } reportedVersions[] = {
    { "Marten", 0x010000, 0x010400 }, { "Ermine", 0x010000, 0x010800 }, { "Plover", 0x010000, 0x010000 },
    { "Siskin", 0x010000, 0x010000 }, { "Heron", 0x010005, 0x010005 }, { "Beluga", 0x010000, 0x010200 },
};

class BootloaderSimulatorTest : public ::testing::Test
{
protected:
    CapturingLogger quietLog;
    TempFolder folder;
    NoUpdateService updates;
    // Declared before the hub, so that even without TearDown the hub would be destroyed first and
    // the controller after it.
    std::unique_ptr<SimBootloaderController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    HubTraffic traffic; // after the hub: it stops counting before the hub goes

    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        // Set before start() creates the hub, and pointing into the test's own folder, so that USB
        // devices of the machine running the tests stay out of it.
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        // The interval is static and outlives the fixture, which is why TearDown puts the default
        // back.
        CompactWorkerThread::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        // The counting stops while the hub it watches still exists; then the hub goes, and the
        // controller last.
        traffic.stop();
        hub.reset();
        sim.reset();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        // The path is a global. Left set by a failed test, it would still be there for the next
        // one.
        MARTEN::Firmware::FileLocation.clear();
        ScriptedPrompts::current().reset();
    }

    // A productId of zero or more replaces the one in the model's row, which makes the same
    // simulated port present itself as another device; -1 keeps the row's own. The row is a copy,
    // so the change ends with this call.
    void start (const juce::String& model, int productId = -1)
    {
        auto row = SimBootloaderController::row (model);
        if (productId >= 0)
            row.productId = productId;
        // The controller comes before the hub and shares its folder, so its port can be there by
        // the hub's first tick.
        sim = std::make_unique<SimBootloaderController> (folder.get(), row);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false);
        traffic.watch (*hub);
        hub->tick();
    }

    // Alternates up to 50 ms of message pumping with one hub tick until the condition holds or the
    // real time runs out. Hub time therefore runs faster than the clock: at 500 ms a tick, a 30 s
    // time-out takes 60 ticks, about 3 s of pumping plus the settling. The limit given here is in
    // real milliseconds.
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
        // Looks once more, since the last settle or tick may have made the condition true after
        // the last pump.
        return done();
    }

    // Null while the hub has no current device, so conditions compare or check it before they call
    // through it.
    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    bool prompted (const juce::String& title) { return ScriptedPrompts::current().wasShown (title); }

    // Byte i is i * 13 + 5 cut to 8 bits: 5, 18, 31 and so on. As 13 is odd, 256 bytes in a row
    // all differ, so a lost or shifted byte shows up in the comparison. The size is in the name,
    // which keeps files of different sizes apart.
    juce::File firmware (int size)
    {
        auto file = folder / ("fw" + juce::String (size) + ".bin");
        juce::MemoryBlock data ((size_t) size);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) (i * 13 + 5);
        file.replaceWithData (data.getData(), data.getSize());
        // JUCE's replaceWithData() deletes the file when given no bytes, so an empty file has to
        // be created separately.
        if (size == 0)
            file.create();
        return file;
    }

    std::vector<uint8_t> bytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return std::vector<uint8_t> ((const uint8_t*) block.getData(), (const uint8_t*) block.getData() + block.getSize());
    }

    /** Connects a Marten bootloader and presses UPDATE with the file handed over. */
    void updateMartenWith (const juce::File& file)
    {
        start ("Marten");
        // Entry 6 is the Marten's bootloader. Comparing with it first also rules out a null
        // current() before its status is read.
        ASSERT_TRUE (waitUntil ([&] { return current() == hub->getDevice (6) && current()->getStatus() == DEVICE_READY; }));
        // The upload takes its file from this global, so it is set before the click.
        MARTEN::Firmware::FileLocation = file.getFullPathName();
        auto* page = dynamic_cast<BootloaderDisplay*> (current()->getPage (0));
        ASSERT_NE (page, nullptr);
        page->getUpdateButton().triggerClick();
    }
};
} // namespace

TEST_F (BootloaderSimulatorTest, EachBootloaderIsRecognisedByItsProductIdAndReportsItsVersions)
{
    for (const auto& r : recognitions)
    {
        SCOPED_TRACE (r.model);
        start (r.model);
        ASSERT_TRUE (waitUntil ([&] { return current() != nullptr && current()->getStatus() == DEVICE_READY; }));
        EXPECT_EQ (current(), hub->getDevice (r.bootloaderIndex));
        EXPECT_EQ (current()->getName(), r.bootloaderName);
        EXPECT_GE (sim->getNumProductRequests(), 1);

        // Finds the model's versions by name, so the two tables need not have the same order.
        for (auto& v : reportedVersions)
            if (juce::String (v.model) == r.model)
            {
                EXPECT_EQ (hub->getCurrentDevice()->bootloaderVersion, v.bootloaderVersion);
                EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, v.firmwareVersion);
            }

        // The page the hub shows is the bootloader page.
        EXPECT_NE (dynamic_cast<BootloaderDisplay*> (current()->getPage (0)), nullptr);
        // The hub is dropped before its controller, and both before the next start(), which would
        // otherwise build a new controller in the same folder beside the old pair.
        hub.reset();
        sim.reset();
    }
}

TEST_F (BootloaderSimulatorTest, TheSamePortWithTheApplicationProductIdIsTheEditor)
{
    for (const auto& r : recognitions)
    {
        SCOPED_TRACE (r.model);
        start (r.model, r.applicationProductId);
        // Waits only for a device to be chosen, not for it to become ready: the test is about
        // which entry the product id selects. With 0x128f the Marten's port must give entry 5, not
        // 6.
        ASSERT_TRUE (waitUntil ([&] { return current() != nullptr; }, 3000));
        EXPECT_EQ (current(), hub->getDevice (r.applicationIndex));
        hub.reset();
        sim.reset();
    }
}

TEST_F (BootloaderSimulatorTest, MartenUploadsWholeFilesOfEverySize)
{
    // The Marten's blocks are 512 bytes.
    for (int size : { 1, 511, 512, 513, 3 * 512 })
    {
        SCOPED_TRACE (size);
        ScriptedPrompts::current().reset();
        const auto file = firmware (size);
        updateMartenWith (file);
        ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result"); }, 30000));
        // Equal in length too, so a short last block must not leave padding behind: the 1-byte
        // file arrives as 1 byte.
        EXPECT_EQ (sim->getFirmwareFile(), bytes (file));
        EXPECT_EQ (sim->getFirmwareCommands().back(), 0x03) << "done only after the end block";
        EXPECT_TRUE (MARTEN::Firmware::FileLocation.isEmpty());

        // Said up to date once it has restarted: its bootloader left, and nothing more was asked of it.
        EXPECT_FALSE (sim->isPlugged());
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.endsWith (" is up to date."));
        hub.reset();
        sim.reset();
    }
}

TEST_F (BootloaderSimulatorTest, MartenUploadFailuresEndInAMessage)
{
    struct Row
    {
        const char* what;
        // The block from which the failure sets in, counted from 1.
        int from;
        SimBootloaderController::Failure failure;
        // Null when no message is awaited; the row then waits for the hub to drop the device.
        const char* message;
    };
    using F = SimBootloaderController::Failure;
    const Row rows[] = {
        { "silent first block", 1, F::silent, "Cannot Update Firmware" },
        { "silent later block", 2, F::silent, "Cannot Update Firmware" },
        { "unplugged mid-upload", 2, F::unplugged, nullptr },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ScriptedPrompts::current().reset();
        // Three blocks, so a failure at block 2 comes after one that was taken and before one
        // still to send.
        const auto file = firmware (3 * 512);
        start ("Marten");
        ASSERT_TRUE (waitUntil ([&] { return current() == hub->getDevice (6) && current()->getStatus() == DEVICE_READY; }));
        // Armed only once the device is ready, so that the failure meets the upload and not the
        // recognition, and before the click that starts it.
        sim->failFrom (row.from, row.failure);
        MARTEN::Firmware::FileLocation = file.getFullPathName();
        dynamic_cast<BootloaderDisplay*> (current()->getPage (0))->getUpdateButton().triggerClick();

        if (row.message != nullptr)
        {
            // The hub counts its ticks against the Marten's 30 s; each tick here stands for 500 ms.
            ASSERT_TRUE (waitUntil ([&] { return prompted (row.message); }, 60000));
        }
        else
        {
            ASSERT_TRUE (waitUntil ([&] { return current() == nullptr; }, 20000)) << "the controller is dropped";
        }
        EXPECT_FALSE (prompted ("Device Update Result"));
        hub.reset();
        sim.reset();
    }
}

TEST_F (BootloaderSimulatorTest, AMissingFileEndsInAMessageBeforeAnythingIsSent)
{
    ScriptedPrompts::current().reset();
    updateMartenWith (folder / "missing.bin");
    // Accepts any prompt, as the list was emptied above; the next checks make sure that it is no
    // success and that no firmware command went out.
    ASSERT_TRUE (waitUntil ([&] { return ScriptedPrompts::current().shown.size() > 0; }, 10000));
    EXPECT_FALSE (prompted ("Device Update Result"));
    EXPECT_TRUE (sim->getFirmwareCommands().empty());
}

//==============================================================================
/** The whole application over the port folder, with one model's controller started in its bootloader. */
class BootloaderFirmwareMenuTest : public ::testing::Test
{
protected:
    CapturingLogger quietLog;
    TempFolder folder;
    std::unique_ptr<SimBootloaderController> sim;
    std::unique_ptr<SimShell> shell;
    HubTraffic traffic; // after the shell: it stops counting before the hub goes

    // The global paths of the six models, as pointers so that callers can both check and clear
    // them.
    static std::vector<juce::String*> locations()
    {
        return { &MARTEN::Firmware::FileLocation, &Ermine::Firmware::FileLocation, &Plover::Firmware::FileLocation,
                 &Siskin::Firmware::FileLocation, &Heron::Firmware::FileLocation,  &Beluga::Firmware::FileLocation };
    }

    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        CompactWorkerThread::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        traffic.stop();
        // The shell holds the hub, so it goes after the counting stops and before the controller.
        shell.reset();
        sim.reset();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        for (auto* location : locations())
            location->clear();
        ScriptedPrompts::current().reset();
    }

    // Goes through the shell, so it may be called only between start() and the shell's reset.
    SolvaneComponent& hub() { return shell->getHub(); }
    Device* current() { return hub().getCurrentDevice() != nullptr ? hub().getCurrentDevice()->device : nullptr; }
    bool prompted (const juce::String& title) { return ScriptedPrompts::current().wasShown (title); }

    bool waitUntil (std::function<bool()> done, int timeoutMs = 20000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            if (pumpUntil (done, 50))
                return true;
            traffic.settle (sim.get()); // the hub's time-outs count ticks: a late answer must not pass for a missing one
            hub().tick();
        }
        return done();
    }

    /** The controller in its bootloader, found, asked and ready; the update service offers newer firmware. */
    void start (const juce::String& model, int bootloaderIndex)
    {
        sim = std::make_unique<SimBootloaderController> (folder.get(), SimBootloaderController::row (model));
        shell = std::make_unique<SimShell> (folder.get());
        // Set before the first tick, so the offer is already there when the hub finds the device.
        shell->getUpdates().offerUpgrade = true;
        traffic.watch (hub());
        hub().tick();
        ASSERT_TRUE (waitUntil ([&] { return current() == hub().getDevice (bootloaderIndex) && current()->getStatus() == DEVICE_READY; }));
    }
};

TEST_F (BootloaderFirmwareMenuTest, EveryBootloaderTakesAPickedAndADownloadedFileOrSaysWhyNot)
{
    // A ".bin" image of 700 bytes; the Heron's ".syx" file of three messages, whose data its
    // bootloader keeps after each command byte; the last, 73, ends the upload there.
    std::vector<uint8_t> image;
    for (int i = 0; i < 700; ++i)
        image.push_back ((uint8_t) (i * 13 + 5));
    std::vector<uint8_t> syx, syxData;
    // Each message is 8 header bytes, the command, 4 data bytes and F7: 14 bytes, 42 in the file.
    // Only the data goes into syxData, 12 bytes in all. Its first byte is the low half of the
    // command (0, 1, 3), so a lost or swapped message is noticed.
    for (uint8_t command : { 0x70, 0x71, 0x73 })
    {
        const std::vector<uint8_t> data { (uint8_t) (command & 0x0F), 0x11, 0x22, 0x33 };
        for (int b : { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 })
            syx.push_back ((uint8_t) b);
        syx.push_back (command);
        syx.insert (syx.end(), data.begin(), data.end());
        syx.push_back (0xF7);
        syxData.insert (syxData.end(), data.begin(), data.end());
    }

    struct Row
    {
        const char* model;
        int bootloaderIndex;
        const char* pattern;
        bool uploads;
    };
    const Row rows[] { { "Marten", 6, "*.bin", true }, { "Ermine", 8, "*.bin", true }, { "Plover", 10, "*.bin", true },
                       { "Siskin", 12, "*.bin", true }, { "Heron", 14, "*.syx", true }, { "Beluga", 16, "*.bin", true } };

    for (const auto& row : rows)
    {
        for (const bool downloaded : { false, true })
        {
            SCOPED_TRACE (juce::String (row.model) + (downloaded ? ", downloaded" : ", picked"));
            ScriptedPrompts::current().reset();
            const bool heron = juce::String (row.model) == "Heron";
            const auto& bytes = heron ? syx : image;
            const auto file = folder / (juce::String (row.model) + (heron ? ".syx" : ".bin"));
            file.replaceWithData (bytes.data(), bytes.size());

            start (row.model, row.bootloaderIndex);
            // An ASSERT that fails inside start() leaves only start(), so the test has to stop
            // here by itself.
            if (HasFatalFailure())
                return;

            if (downloaded)
            {
                // The file is put in place before the click, which is what asks the service for
                // it.
                shell->getUpdates().download = file;
                auto& upgrade = hub().getPanel().getUpgradeButton();
                ASSERT_TRUE (waitUntil ([&] { return upgrade.isVisible(); }, 5000)) << "newer firmware is offered";
                upgrade.triggerClick();
            }
            else
            {
                // Queued ahead of the command, because the file chooser it opens takes its answer
                // from this list.
                ScriptedPrompts::current().fileAnswers.push_back (file);
                ASSERT_TRUE (shell->invoke (MainComponent::firmwareUpgradeCmd));
                ASSERT_FALSE (ScriptedPrompts::current().shown.empty());
                EXPECT_EQ (ScriptedPrompts::current().shown.front().patterns, row.pattern);
            }

            if (row.uploads)
            {
                // Waits for either ending, so a failed upload is reported at once by the next
                // check and does not use up the whole minute.
                ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result") || prompted ("Cannot Update Firmware"); }, 60000));
                EXPECT_TRUE (prompted ("Device Update Result"));
                EXPECT_EQ (sim->getFirmwareFile(), heron ? syxData : image) << "the whole file reached the controller";
                // Every model's path must be empty after the upload, not just that of the model
                // under test.
                for (auto* location : locations())
                    EXPECT_TRUE (location->isEmpty());
            }
            else
            {
                ASSERT_TRUE (waitUntil ([&] { return prompted ("Cannot Update Firmware"); }, 5000));
                EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.startsWith (
                    "This version of Solvane cannot upload firmware to the BELUGABoot in its bootloader."));
                EXPECT_TRUE (sim->getFirmwareCommands().empty());
                EXPECT_EQ (current()->getStatus(), DEVICE_READY);
            }

            // The update service is asked for the model's firmware: its application's name, right before its bootloader's.
            if (downloaded)
                EXPECT_EQ (shell->getUpdates().downloadsFor.joinIntoString (","), hub().getDevice (row.bootloaderIndex - 1)->getName());

            // Counts the file choosers: one for a picked file, which the scripted answer served,
            // and none for a downloaded one.
            int choosers = 0;
            for (auto& s : ScriptedPrompts::current().shown)
                choosers += s.kind == "open" ? 1 : 0;
            EXPECT_EQ (choosers, downloaded ? 0 : 1) << "a handed file is not asked for again";

            shell.reset();
            sim.reset();
            for (auto* location : locations())
                location->clear();
        }
    }
}
