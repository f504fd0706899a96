#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "SimBootloaderController.h"
#include "TestHelpers.h"

#include "bootloader/BootloaderDisplay.h"
#include "common/ModelConstants.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/UpdateService.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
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
    std::unique_ptr<SimBootloaderController> sim;
    std::unique_ptr<SolvaneComponent> hub;

    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        CompactWorkerThread::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        hub.reset();
        sim.reset();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        MARTEN::Firmware::FileLocation.clear();
        ScriptedPrompts::current().reset();
    }

    void start (const juce::String& model, int productId = -1)
    {
        auto row = SimBootloaderController::row (model);
        if (productId >= 0)
            row.productId = productId;
        sim = std::make_unique<SimBootloaderController> (folder.get(), row);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false);
        hub->tick();
    }

    bool waitUntil (std::function<bool()> done, int timeoutMs = 20000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            if (pumpUntil (done, 50))
                return true;
            hub->tick();
        }
        return done();
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    bool prompted (const juce::String& title) { return ScriptedPrompts::current().wasShown (title); }

    juce::File firmware (int size)
    {
        auto file = folder / ("fw" + juce::String (size) + ".bin");
        juce::MemoryBlock data ((size_t) size);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) (i * 13 + 5);
        file.replaceWithData (data.getData(), data.getSize());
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
        ASSERT_TRUE (waitUntil ([&] { return current() == hub->getDevice (6) && current()->getStatus() == DEVICE_READY; }));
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

        for (auto& v : reportedVersions)
            if (juce::String (v.model) == r.model)
            {
                EXPECT_EQ (hub->getCurrentDevice()->bootloaderVersion, v.bootloaderVersion);
                EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, v.firmwareVersion);
            }

        // The page the hub shows is the bootloader page.
        EXPECT_NE (dynamic_cast<BootloaderDisplay*> (current()->getPage (0)), nullptr);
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
        EXPECT_EQ (sim->getFirmwareFile(), bytes (file));
        EXPECT_EQ (sim->getFirmwareCommands().back(), 0x03) << "done only after the end block";
        EXPECT_TRUE (MARTEN::Firmware::FileLocation.isEmpty());

        // After success the product information is asked again.
        const auto asked = sim->getNumProductRequests();
        EXPECT_TRUE (waitUntil ([&] { return sim->getNumProductRequests() > asked; }, 10000));
        hub.reset();
        sim.reset();
    }
}

TEST_F (BootloaderSimulatorTest, MartenUploadFailuresEndInAMessage)
{
    struct Row
    {
        const char* what;
        int from;
        SimBootloaderController::Failure failure;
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
        const auto file = firmware (3 * 512);
        start ("Marten");
        ASSERT_TRUE (waitUntil ([&] { return current() == hub->getDevice (6) && current()->getStatus() == DEVICE_READY; }));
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
    ASSERT_TRUE (waitUntil ([&] { return ScriptedPrompts::current().shown.size() > 0; }, 10000));
    EXPECT_FALSE (prompted ("Device Update Result"));
    EXPECT_TRUE (sim->getFirmwareCommands().empty());
}
