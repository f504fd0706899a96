#include "PostedMessages.h"
#include "HubFixture.h"
#include "HubTraffic.h"
#include "SettledTicks.h"
#include "ScriptedPrompts.h"
#include "SimBootloaderController.h"
#include "SimDunlin.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "SimUpgradeModels.h"
#include "SimWren.h"
#include "KeyStrokes.h"
#include "TestHelpers.h"
#include "WindowedPrompts.h"
#include "XEventQueue.h"

#include "common/FirmwareFailure.h"
#include "common/WorkerPassGate.h"
#include "common/WorkerThread.h"

#include "beluga/BelugaDescriptor.h"
#include "compact/CompactWorkerThread.h"
#include "firmware/UpgradeFileWriter.h"
#include "ermine/ErmineDescriptor.h"
#include "heron/HeronDescriptor.h"
#include "hub/DeviceTable.h"
#include "hub/SolvaneComponent.h"
#include "marten/MartenDescriptor.h"
#include "midi/SocketFolderMidiBackend.h"
#include "plover/PloverDescriptor.h"
#include "siskin/SiskinDescriptor.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"
#include "wren/WrenFirmwareUpdateThreadV010000.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** How the controller breaks off an upload. */
enum class Cut
{
    unplugged,
    silent,
    refusing
};

const char* nameOf (Cut cut)
{
    switch (cut)
    {
        case Cut::unplugged: return "unplugged";
        case Cut::silent:    return "silent";
        case Cut::refusing:  return "refusing";
    }
    return "";
}

/** One way a firmware file reaches a controller: the controller as the upload finds it, the file, and how
    many blocks that file makes on the model's wire (the model's chunk size, literal). */
struct UploadPath
{
    const char* name;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
    int tableIndex;  // the device the hub must have selected, ready, before the upload
    int fileSize;
    int blocks;
    bool heronFile;  // a ".syx" file of `blocks` messages instead of raw bytes
    bool readsRefusal; // the editor understands the model's refusal; otherwise a refusal reads as silence
    bool wrenTable;  // the Wren and its bootloader mode join the device table
    int messagesBefore = 0; // what the simulator counts as firmware messages before the first block
    int refusalFrom = 1;    // the first block whose answer can refuse it (the Plover's size message is answered plainly)
};

std::unique_ptr<SimController> compactInBootloader (std::unique_ptr<SimCompactController> sim)
{
    sim->setMode (SimCompactController::Mode::bootloader);
    return sim;
}

std::unique_ptr<SimController> bootloaderRow (const juce::File& folder, const char* model)
{
    return std::make_unique<SimBootloaderController> (folder, SimBootloaderController::row (model));
}

// Chunk sizes: Dunlin 112, Petrel, Gannet, Finch and Lark 56, Wren 224, Marten and Ermine 512, Plover 128 (after a size
// message), Siskin 128, Beluga 154 bytes; the Heron sends the file's own messages. Each file is four chunks and 8 bytes,
// so a start, three continues and an end (the Plover's size message first): 5 blocks, the Plover 6.
const std::vector<UploadPath>& uploadPaths()
{
    static const std::vector<UploadPath> paths {
        { "Dunlin", [] (const juce::File& f) { return compactInBootloader (std::make_unique<SimDunlin> (f)); }, 1, 4 * 112 + 8, 5, false, true, false },
        { "Petrel", [] (const juce::File& f) { return compactInBootloader (std::make_unique<SimPetrel> (f)); }, 2, 4 * 56 + 8, 5, false, true, false },
        { "Gannet", [] (const juce::File& f) { return compactInBootloader (std::make_unique<SimGannet> (f)); }, 3, 4 * 56 + 8, 5, false, true, false },
        { "Finch", [] (const juce::File& f) { return compactInBootloader (std::make_unique<SimFinch> (f)); }, 4, 4 * 56 + 8, 5, false, true, false },
        { "Lark", [] (const juce::File& f) { return compactInBootloader (std::make_unique<SimLark> (f)); }, 0, 4 * 56 + 8, 5, false, false, false },
        { "Wren",
          [] (const juce::File& f)
          {
              auto wren = std::make_unique<SimWren> (f);
              wren->setUsbProductId (SimWren::bootloaderProductId);
              return compactInBootloader (std::move (wren));
          },
          18, 4 * 224 + 8, 5, false, false, true },
        { "Marten bootloader", [] (const juce::File& f) { return bootloaderRow (f, "Marten"); }, 6, 4 * 512 + 8, 5, false, false, false },
        { "Ermine bootloader", [] (const juce::File& f) { return bootloaderRow (f, "Ermine"); }, 8, 4 * 512 + 8, 5, false, false, false },
        { "Plover bootloader", [] (const juce::File& f) { return bootloaderRow (f, "Plover"); }, 10, 4 * 128 + 8, 6, false, true, false, 1, 2 },
        { "Siskin bootloader", [] (const juce::File& f) { return bootloaderRow (f, "Siskin"); }, 12, 4 * 128 + 8, 5, false, true, false },
        { "Heron bootloader", [] (const juce::File& f) { return bootloaderRow (f, "Heron"); }, 14, 0, 5, true, false, false },
        { "Beluga bootloader", [] (const juce::File& f) { return bootloaderRow (f, "Beluga"); }, 16, 4 * 154 + 8, 5, false, true, false },
    };
    return paths;
}

class HubFirmwareInterruptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        CompactWorkerThread::setTickIntervalMs (2);
        juce::Logger::setCurrentLogger (&log);
    }

    void TearDown() override
    {
        stop();
        WorkerThread::setTickOverrideMs (0);
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
    }

    void stop()
    {
        hub.reset();
        sim.reset();
        for (auto* location : { &MARTEN::Firmware::FileLocation, &Ermine::Firmware::FileLocation, &Plover::Firmware::FileLocation,
                                &Siskin::Firmware::FileLocation, &Heron::Firmware::FileLocation, &Beluga::Firmware::FileLocation,
                                &WrenFirmwareUpdateThreadV010000::FileLocation })
            location->clear();
    }

    void start (const UploadPath& path)
    {
        sim = path.plug (folder.get());
        SolvaneComponent::DeviceFactory factory;
        if (path.wrenTable)
            factory = [] (AppEnvironment* environment)
            {
                auto devices = DeviceTable::create (environment);
                devices.push_back (std::make_unique<WrenDevice> (new WrenDeviceImpV010000 (environment)));
                devices.push_back (wrenDescriptor().makeBootloaderDevice (environment));
                return devices;
            };
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false, factory);
        countTraffic();
    }

    /** Counts what the hub sends and reads, so that its ticks can wait for what is on its way (settle). */
    void countTraffic() { traffic.watch (*hub); }

    /** Lets what is on its way arrive before the hub's next tick, so that a tick counts as time without an answer
        only when no answer is coming: the hub's waits are counted in ticks, whatever the machine's speed or load. */
    void settle() { traffic.settle (sim.get()); }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    /** A firmware message's first line: the controller it is about, by the name the header shows and its port. */
    juce::String namesController (const UploadPath& path, const juce::String& port) const
    {
        return "The " + modelOf (path) + " on port \"" + port + "\":\n";
    }

    /** The model as the header shows it: the first word of the row's name ("Marten bootloader": "Marten"). */
    static juce::String modelOf (const UploadPath& path) { return juce::String (path.name).upToFirstOccurrenceOf (" ", false, false); }

    /** What the message says of the upload, below the line naming the controller. */
    static juce::String bodyOf (const juce::String& message) { return message.fromFirstOccurrenceOf (":\n", false, false); }

    /** The controller found in its bootloader and settled: a model's own device once its sync found the bootloader,
        a bootloader-mode device once it answered. */
    bool isReadyInBootloader (const UploadPath& path)
    {
        return current() == hub->getDevice (path.tableIndex) && current()->getStatus() == DEVICE_READY
            && (current()->getGlobalStatus() == DEVICE_MODE_BOOTLOADER || hub->getCurrentDevice()->firmwareVersion >= 0);
    }

    /** Steps the hub's timer until the condition holds; replies and the upload's thread run between the steps. */
    bool tickHubUntil (const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        return tickSettledUntil (*hub, [this] { settle(); }, condition, timeoutMs);
    }

    /** As tickHubUntil, with a quarter second between the hub's ticks: the upload's own waits (on its
        thread's clock) stay generous for the real threads on a busy machine. A controller away restarting is
        waited for before the next tick: the hub counts the wait for its bootloader in ticks, and a slow machine
        must not turn a late restart into a missing bootloader. */
    bool tickHubGenerouslyUntil (const std::function<bool()>& condition, int timeoutMs = 120000)
    {
        return tickSettledUntil (*hub,
                                 [this]
                                 {
                                     if (sim != nullptr && sim->isRestarting())
                                         pumpUntil ([this] { return ! sim->isRestarting(); }, 60000);
                                     settle();
                                 },
                                 condition, timeoutMs, 250);
    }

    /** The selected controller has answered its version and is idle (its sync, if any, over). */
    bool isSetUp()
    {
        return current() != nullptr && current()->getStatus() == DEVICE_READY && hub->getCurrentDevice()->firmwareVersion >= 0;
    }

    juce::File makeFirmware (const UploadPath& path)
    {
        juce::MemoryBlock data;

        if (path.heronFile)
        {
            for (int m = 0; m < path.blocks; ++m)
                for (int b : { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x70 + juce::jmin (m, 2), m, 0x11, 0x22, 0xF7 })
                    data.append (std::vector<char> { (char) b }.data(), 1);
        }
        else
        {
            for (int i = 0; i < path.fileSize; ++i)
                data.append (std::vector<char> { (char) (i * 29 + 7) }.data(), 1);
        }

        auto file = folder / (juce::String (path.name).replace (" ", "-") + (path.heronFile ? ".syx" : ".bin"));
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    /** The controller breaks off at this block (from 1) in this way. */
    static void arm (SimController& controller, const UploadPath& path, int block, Cut cut)
    {
        const int blocks = path.blocks;
        if (auto* compact = dynamic_cast<SimCompactController*> (&controller))
        {
            // A start, continues and an end: the n-th block is one of these commands.
            const uint8_t command = block == 1 ? 0x01 : (block == blocks ? 0x03 : 0x02);
            const int occurrence = command == 0x02 ? block - 1 : 1;

            if (cut == Cut::unplugged)
                compact->unplugAt (command, occurrence);
            else
                compact->setBehaviourAt (command, occurrence,
                                         cut == Cut::silent ? SimController::Behaviour::silent : SimController::Behaviour::refusing);
        }
        else if (auto* bootloader = dynamic_cast<SimBootloaderController*> (&controller))
        {
            using F = SimBootloaderController::Failure;
            bootloader->failFrom (path.messagesBefore + block, cut == Cut::unplugged ? F::unplugged : (cut == Cut::silent ? F::silent : F::refusing));
        }
        else
        {
            FAIL() << "no way to break this controller off";
        }
    }

    TempFolder folder;
    CapturingLogger log;
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    HubTraffic traffic;
};
} // namespace

// Device > Firmware Upgrade on every upload path, the controller unplugged, gone silent or refusing at the first, a
// middle and the last block: the upload ends in one "Cannot Update Firmware" that says how and where, never in
// "Device Update Result", never without a word (the controller dropped as "No device detected").
TEST_F (HubFirmwareInterruptionTest, EveryUploadCutShortSaysHowAndAtWhichBlock)
{
    for (const auto& path : uploadPaths())
    {
        for (const Cut cut : { Cut::unplugged, Cut::silent, Cut::refusing })
        {
            for (const int block : { 1, 3, path.blocks })
            {
                SCOPED_TRACE (juce::String (path.name) + ", " + nameOf (cut) + " at block " + juce::String (block));
                stop();
                ScriptedPrompts::current().reset();
                start (path);

                ASSERT_TRUE (tickHubUntil ([&] { return isReadyInBootloader (path); }))
                    << "the controller is found in its bootloader";
                hub->tick();

                arm (*sim, path, block, cut);
                hub->upgradeFirmwareFromFile (makeFirmware (path));

                const auto ended = [&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware")
                                                || ScriptedPrompts::current().wasShown ("Device Update Result"); };
                ASSERT_TRUE (tickHubUntil (ended)) << "the upload ends with a message";
                hub->tick();
                ASSERT_TRUE (handlePostedMessages());

                const auto how = cut == Cut::unplugged ? juce::String ("The controller was unplugged at block ")
                               : cut == Cut::refusing && path.readsRefusal ? juce::String ("The controller refused block ")
                                                                           : juce::String ("The controller stopped answering at block ");
                const int at = cut == Cut::refusing ? juce::jmax (block, path.refusalFrom) : block;
                const auto expected = how + juce::String (at) + " of " + juce::String (path.blocks) + ".";

                int failures = 0;
                juce::String message;
                for (auto& shown : ScriptedPrompts::current().shown)
                    if (shown.title == "Cannot Update Firmware")
                    {
                        ++failures;
                        message = shown.message;
                    }

                EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Device Update Result"));
                EXPECT_EQ (failures, 1) << "told once";
                EXPECT_TRUE (message.startsWith (namesController (path, sim->getPortName()))) << message;
                EXPECT_TRUE (bodyOf (message).startsWith (expected)) << message;
                EXPECT_TRUE (message.contains ("Its firmware is incomplete")) << message;
                const auto controller = message.upToFirstOccurrenceOf (":\n", false, false);
                EXPECT_TRUE (log.getLines().contains ("Firmware Update ended (" + controller + "): cut short: \"Cannot Update Firmware\": "
                                                      + message.replace ("\n\n", " ").replace ("\n", " ").trim()))
                    << "the log says it too, once: " << log.getLines().joinIntoString ("\n");
            }
        }
    }
}

// A file the upload cannot send is named with its cause before anything reaches the controller, once, on every path:
// trying again would not help, so the message says what to pick instead.
TEST_F (HubFirmwareInterruptionTest, EveryFileThatCannotBeSentSaysWhyBeforeAnythingIsSent)
{
    for (const auto& path : uploadPaths())
    {
        const auto missing = (folder / "nowhere").getChildFile ("firmware.bin");
        const auto empty = folder / "empty.bin";
        const auto notSyx = folder / "firmware-not-syx.syx";

        struct FileCase
        {
            juce::File file;
            juce::String says;
        };
        std::vector<FileCase> cases { { missing, "The firmware file was not found:\n" + missing.getFullPathName() },
                                      { empty, "The firmware file is empty:\n" + empty.getFullPathName() } };
        if (path.heronFile)
            cases.push_back ({ notSyx, "This is not a firmware file for the Heron" });

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (path.name) + ": " + c.file.getFileName());
            stop();
            ScriptedPrompts::current().reset();
            empty.replaceWithText ({});
            empty.create();
            notSyx.replaceWithText ("no SysEx in here");
            start (path);

            ASSERT_TRUE (tickHubUntil ([&] { return isReadyInBootloader (path); }))
                << (current() != nullptr ? current()->getName() + " " + juce::String ((int) current()->getStatus()) : juce::String ("none"));
            hub->tick();
            const int receivedBefore = sim->getNumReceived();

            hub->upgradeFirmwareFromFile (c.file);
            ASSERT_TRUE (tickHubUntil ([&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware"); }));
            hub->tick();
            ASSERT_TRUE (handlePostedMessages());

            ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once";
            const auto& message = ScriptedPrompts::current().shown.front().message;
            EXPECT_TRUE (message.startsWith (namesController (path, sim->getPortName()))) << message;
            EXPECT_TRUE (bodyOf (message).startsWith (c.says)) << message;
            EXPECT_TRUE (message.contains ("Nothing was sent to the controller.")) << message;
            EXPECT_FALSE (message.contains ("please try again")) << message;

            // Only the product requests a bootloader answers may have gone out meanwhile; no firmware block.
            for (int i = receivedBefore; i < sim->getNumReceived(); ++i)
                EXPECT_LE (sim->getReceived()[(size_t) i].getRawDataSize(), 16) << "no block went out";
        }
    }
}

// The Dunlin in its application does not take the first block, so the hub asks it into its bootloader behind the
// "Booloader Mode..." window. Escape there (its Cancel) stops the upgrade before any firmware went out, and the person
// is told so once the request has ended, not left with a silently re-enabled page. The Dunlin holds its status answers
// until the key is in, so the request cannot end on its own first, however fast or loaded the machine.
TEST_F (HubFirmwareInterruptionTest, CancellingTheRestartIntoTheBootloaderIsReported)
{
    auto dunlin = std::make_unique<SimDunlin> (folder.get());
    dunlin->setIgnoresBootloaderRequest (true);
    sim = std::move (dunlin);
    hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    countTraffic();
    ASSERT_TRUE (tickHubUntil ([&] { return current() == hub->getDevice (1) && current()->getStatus() == DEVICE_READY && current()->isSynced(); }));

    const WindowedPrompts prompts;
    sim->useSteppedClock (true);
    sim->setBehaviour (SimController::Behaviour::slow);
    hub->upgradeFirmwareFromFile (makeFirmware (uploadPaths()[0]));

    juce::AlertWindow* window = nullptr;
    ASSERT_TRUE (tickHubUntil ([&] { return (window = modalAlertWindow()) != nullptr && window->getName() == "Dunlin Booloader Mode..."; }));

    // The request and the first status poll are out, and the poll's answer is held. The hub is not ticked while the
    // key goes in: its own time-out for that answer cannot come first either.
    ASSERT_TRUE (pumpUntil ([&] { return current()->getStatus() == WAITING_BOOTLOADER_ANSWER; }, 60000));
    EXPECT_TRUE (static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    ASSERT_TRUE (pumpUntil ([&] { return modalAlertWindow() == nullptr && current()->getStatus() == FIRMWARE_UPDATE_FAILED; }, 60000))
        << "the request has ended, as cancelled";

    ASSERT_TRUE (tickHubUntil ([&] { return prompts.wasShown ("Cannot Update Firmware"); }));
    EXPECT_EQ (modalAlertWindow(), nullptr) << "the request has ended before the message";

    // The held answer ("still in its application") comes late: it changes nothing.
    sim->advanceClock (60000);
    sim->useSteppedClock (false);
    sim->setBehaviour (SimController::Behaviour::normal);
    EXPECT_TRUE (tickHubUntil ([&] { return current() != nullptr && current()->getStatus() == DEVICE_READY; }));
    for (int i = 0; i < 10; ++i)
        tickHubUntil ([] { return false; }, 50);

    ASSERT_EQ (prompts.shown.size(), 1u);
    EXPECT_EQ (prompts.shown.front().message, "The Dunlin on port \"Harlun Dunlin\":\n"
               "The upgrade was cancelled before any firmware was sent. The controller keeps the firmware it has.");
    EXPECT_FALSE (prompts.wasShown ("Device Update Result"));
}

// Upgrade (the file downloaded for the Dunlin), Cancel of its restart into the bootloader, then Device > Firmware Upgrade
// with a file of the person's own: the downloaded file is the hub's, given up with the upgrade it began, so it does not
// stay in the temporary folder, and a later failure names the person's file, never the downloaded one or a copy of it.
TEST_F (HubFirmwareInterruptionTest, AnUpgradeFromOnesOwnFileGivesUpTheDownloadedOne)
{
    auto dunlin = std::make_unique<SimDunlin> (folder.get());
    dunlin->setIgnoresBootloaderRequest (true);
    sim = std::move (dunlin);
    FakeUpdateService updates;
    hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false);
    countTraffic();
    ASSERT_TRUE (tickHubUntil ([&] { return current() == hub->getDevice (1) && current()->getStatus() == DEVICE_READY && current()->isSynced(); }));

    WindowedPrompts prompts;
    const auto cancelRestart = [&]
    {
        juce::AlertWindow* window = nullptr;
        EXPECT_TRUE (tickHubUntil ([&] { return (window = modalAlertWindow()) != nullptr && window->getName() == "Dunlin Booloader Mode..."; }));
        if (window == nullptr)
            return;
        static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (tickHubUntil ([&] { return modalAlertWindow() == nullptr && prompts.wasShown ("Cannot Update Firmware")
                                                && current()->getStatus() == DEVICE_READY; }));
    };

    // The download lands in the temporary folder, as the update service's does.
    const auto downloaded = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("firmware-download", ".bin");
    ASSERT_TRUE (makeFirmware (uploadPaths()[0]).copyFileTo (downloaded));
    hub->getPanel().getUpgradeButton().setVisible (true);
    hub->getPanel().upgradeFirmware();
    ASSERT_TRUE (updates.callback != nullptr);
    updates.callback (1, downloaded.getFullPathName());
    cancelRestart();

    // One's own file, empty: its upgrade ends in a failure that names it.
    const auto own = folder / "own.bin";
    ASSERT_TRUE (own.replaceWithText (""));
    prompts.shown.clear();
    hub->upgradeFirmwareFromFile (own);
    EXPECT_FALSE (downloaded.exists()) << "the downloaded file stayed in the temporary folder";
    ASSERT_TRUE (tickHubUntil ([&] { return prompts.wasShown ("Cannot Update Firmware"); }));
    const auto message = prompts.shown.back().message;
    EXPECT_TRUE (message.contains (own.getFullPathName())) << message;
    EXPECT_FALSE (message.contains (downloaded.getFileNameWithoutExtension())) << message;
    downloaded.deleteFile();
}

// The other order: the Dunlin answers every poll with "still in its application", the request gives up on its own,
// and only then comes the Escape (on the window if it still shows). The failure is what happened, so it is told
// once, as the failure; the late key adds no "cancelled" and no second box.
TEST_F (HubFirmwareInterruptionTest, AnEscapeAfterTheRestartRequestGaveUpChangesNothing)
{
    auto dunlin = std::make_unique<SimDunlin> (folder.get());
    dunlin->setIgnoresBootloaderRequest (true);
    sim = std::move (dunlin);
    hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    countTraffic();
    ASSERT_TRUE (tickHubUntil ([&] { return current() == hub->getDevice (1) && current()->getStatus() == DEVICE_READY && current()->isSynced(); }));

    const WindowedPrompts prompts;
    hub->upgradeFirmwareFromFile (makeFirmware (uploadPaths()[0]));
    ASSERT_TRUE (tickHubUntil ([&] { const auto* w = modalAlertWindow(); return w != nullptr && w->getName() == "Dunlin Booloader Mode..."; }));

    // Not ticked, the hub cannot end the request by its own time-out: only the ten answers can.
    ASSERT_TRUE (pumpUntil ([&] { return current()->getStatus() == FIRMWARE_UPDATE_FAILED; }, 60000)) << "the request gave up";
    if (auto* window = modalAlertWindow())
        static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    ASSERT_TRUE (tickHubUntil ([&] { return prompts.wasShown ("Cannot Update Firmware"); }));
    EXPECT_EQ (modalAlertWindow(), nullptr);
    EXPECT_TRUE (tickHubUntil ([&] { return current() != nullptr && current()->getStatus() == DEVICE_READY; }));
    for (int i = 0; i < 10; ++i)
        tickHubUntil ([] { return false; }, 50);

    ASSERT_EQ (prompts.shown.size(), 1u) << "told once";
    EXPECT_EQ (prompts.shown.front().message, "The Dunlin on port \"Harlun Dunlin\":\n"
                                              "The controller did not restart into its bootloader, so no firmware was sent. "
                                              "Unplug it, plug it in again and repeat the upgrade.");
    EXPECT_TRUE (log.getLines().joinIntoString ("\n").contains ("the controller did not restart into its bootloader"));
}

// A Lark beside the controller being upgraded, the upload cut by an unplug, on every upload path: the message comes at
// once, names the controller and its port, and stays up. The Lark is not selected on its own, so its sync neither takes
// the message down nor brings it back over the Lark's page once that sync has ended; the person picks it when they will.
TEST_F (HubFirmwareInterruptionTest, AnUploadCutByAnUnplugIsToldAtOnceAboutItsOwnControllerNotOverAnother)
{
    for (const auto& path : uploadPaths())
    {
        if (path.tableIndex == 0 || path.wrenTable)
            continue; // the Lark is the one beside it

        SCOPED_TRACE (path.name);
        stop();
        ScriptedPrompts::current().reset();
        RealBoxPrompts prompts;
        SimLark lark (folder.get());
        start (path);

        ASSERT_TRUE (tickHubUntil ([&] { return hub->getConnectedDevices().size() == 2; }));
        hub->editDevice (hub->getDevice (path.tableIndex)->getName());
        ASSERT_TRUE (tickHubUntil ([&] { return isReadyInBootloader (path); }));
        hub->tick();

        arm (*sim, path, 3, Cut::unplugged);
        hub->upgradeFirmwareFromFile (makeFirmware (path));

        juce::AlertWindow* box = nullptr;
        ASSERT_TRUE (tickHubUntil ([&] { return (box = RealBoxPrompts::findBox ("Cannot Update Firmware")) != nullptr; }));
        ASSERT_EQ (prompts.shown.size(), 1u) << "told once";
        const auto message = prompts.shown.front().message;
        EXPECT_TRUE (message.startsWith (namesController (path, sim->getPortName()))) << message;
        EXPECT_TRUE (bodyOf (message).startsWith ("The controller was unplugged at block 3 of " + juce::String (path.blocks) + "."))
            << message;

        // Twenty seconds of the hub's ticks: the Lark stays unselected and unasked, the message up.
        for (int i = 0; i < 40; ++i)
        {
            hub->tick();
            ASSERT_TRUE (handlePostedMessages());
        }
        EXPECT_EQ (current(), nullptr) << "no controller selected on its own";
        EXPECT_EQ (lark.getNumReceived(), 0) << "the Lark was not synced";
        EXPECT_NE (RealBoxPrompts::findBox ("Cannot Update Firmware"), nullptr) << "the message is still up";
        EXPECT_EQ (prompts.shown.size(), 1u);

        while (auto* window = modalAlertWindow())
            window->exitModalState (0);
        handleWhatCameAndPosted();
        stop();
    }
}

// Real controllers restart as soon as they have acknowledged the last block. One gone then, before the upload's next
// pass has called it done, has taken the whole firmware: it is up to date, never "unplugged at block 5 of 5 ...
// incomplete". The upload's passes are held once the last block is out, so the hub finds the controller gone with the
// last block acknowledged, on every path whose upload ends that way.
TEST_F (HubFirmwareInterruptionTest, AControllerThatRestartsOnceItHasTakenTheLastBlockIsUpToDate)
{
    for (const auto& path : uploadPaths())
    {
        if (path.wrenTable)
            continue;

        SCOPED_TRACE (path.name);
        stop();
        ScriptedPrompts::current().reset();
        start (path);
        // The compact models' simulator restarts after the last block; the Lark's (a sequencer's) does not.
        auto* compact = dynamic_cast<SimCompactController*> (sim.get());
        if (compact == nullptr || dynamic_cast<SimMarten*> (sim.get()) != nullptr)
            continue;

        ASSERT_TRUE (tickHubUntil ([&] { return isReadyInBootloader (path); }));
        hub->tick();

        compact->setRestartsAfterUpload (true);
        compact->setHoldsEndAnswer (true);
        hub->upgradeFirmwareFromFile (makeFirmware (path));
        ASSERT_TRUE (tickHubUntil ([&] { return compact->getNumFirmwareMessages() == path.blocks; }));
        auto* device = current();
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->getFirmwareBlock(), path.blocks);

        // The upload takes no further pass (one under way has ended, the message thread being free here); the answer
        // and the restart come meanwhile.
        traffic.holdPassesWhile ([] { return true; });
        compact->releaseEndAnswer();
        const bool answered = pumpUntil ([&] { return device->getStatus() == FIRMWARE_UPDATING || device->getStatus() == FIRMWARE_UPDATE_DONE; },
                                         30000);
        ASSERT_TRUE (answered) << "the last block is acknowledged";

        const auto ended = [&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware")
                                        || ScriptedPrompts::current().wasShown ("Device Update Result"); };
        ASSERT_TRUE (tickHubUntil ([&] { return ended() && current() == nullptr; }));
        traffic.holdPassesWhile ({});
        ASSERT_TRUE (handlePostedMessages());

        EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Cannot Update Firmware"));
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once";
        EXPECT_EQ (ScriptedPrompts::current().shown.front().message,
                   "The " + modelOf (path) + " on port \"" + sim->getPortName() + "\" is up to date.");
        EXPECT_TRUE (compact->isUploadComplete());
    }
}

// The compact models' upload sends its first block to the running application, which takes no firmware; only when
// that block goes unanswered is the controller asked into its bootloader. Unplugged at that block, nothing reached a
// bootloader: the message says its firmware was not changed, never that it is incomplete, on every model that
// uploads this way.
TEST_F (HubFirmwareInterruptionTest, AnUnplugBeforeAnyBlockReachedTheBootloaderSaysTheFirmwareWasNotChanged)
{
    const std::pair<const char*, std::function<std::unique_ptr<SimCompactController> (const juce::File&)>> models[] {
        { "Dunlin", [] (const juce::File& f) { return std::make_unique<SimDunlin> (f); } },
        { "Petrel", [] (const juce::File& f) { return std::make_unique<SimPetrel> (f); } },
        { "Gannet", [] (const juce::File& f) { return std::make_unique<SimGannet> (f); } },
        { "Finch", [] (const juce::File& f) { return std::make_unique<SimFinch> (f); } },
        { "Lark", [] (const juce::File& f) { return std::make_unique<SimLark> (f); } },
    };

    for (const auto& [model, plug] : models)
    {
        SCOPED_TRACE (model);
        const auto& path = *std::find_if (uploadPaths().begin(), uploadPaths().end(),
                                          [name = model] (const UploadPath& p) { return juce::String (p.name) == name; });
        stop();
        ScriptedPrompts::current().reset();
        auto owned = plug (folder.get());
        auto* compact = owned.get();
        sim = std::move (owned);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        countTraffic();
        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return isSetUp() && current()->getGlobalStatus() == DEVICE_MODE_APPLICATION; }));

        compact->unplugAt (0x01, 1); // the firmware start, the first block
        hub->upgradeFirmwareFromFile (makeFirmware (path));

        const auto ended = [&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware")
                                        || ScriptedPrompts::current().wasShown ("Device Update Result"); };
        ASSERT_TRUE (tickHubUntil (ended));
        for (int i = 0; i < 10; ++i)
            tickHubUntil ([] { return false; }, 50);

        EXPECT_EQ (compact->getMode(), SimCompactController::Mode::application) << "never restarted into its bootloader";
        EXPECT_EQ (compact->getNumFirmwareMessages(), 0);
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once";
        const auto expected = "The controller was unplugged before any firmware block reached its bootloader. "
                              "Its firmware was not changed: plug it in again and repeat the upgrade.";
        EXPECT_EQ (ScriptedPrompts::current().shown.front().message, namesController (path, sim->getPortName()) + expected);
        const auto& told = ScriptedPrompts::current().shown.front().message;
        EXPECT_TRUE (log.getLines().contains ("Firmware Update ended (" + told.upToFirstOccurrenceOf (":\n", false, false)
                                              + "): cut short: \"Cannot Update Firmware\": "
                                              + told.replace ("\n\n", " ").replace ("\n", " ").trim()))
            << log.getLines().joinIntoString ("\n");
    }
}

// The upgrade's refusals raised in the models' own code name the controller and its port as the hub's messages do:
// the Heron's file check, the Marten that did not restart into its bootloader, a relative path handed to a
// controller in its bootloader, and a second file while an upload runs (not handed over, the upload going on).
TEST_F (HubFirmwareInterruptionTest, TheModelsRefusalsNameTheControllerAndItsPort)
{
    struct Refusal
    {
        const char* name;
        std::function<std::unique_ptr<SimController> (const juce::File&)> plug;
        std::function<void()> act; // once the controller is set up
        juce::String model, says;
    };

    const auto missing = (folder / "nowhere").getChildFile ("firmware.bin");
    const Refusal refusals[] {
        { "Heron, file not found", [] (const juce::File& f) { return std::make_unique<SimHeron> (f, f.getChildFile ("usb")); },
          [&] { hub->upgradeFirmwareFromFile (missing); },
          "Heron", "The firmware file was not found:\n" + missing.getFullPathName() + "\nNothing was sent to the controller." },
        { "bootloader, relative path", [] (const juce::File& f) { return bootloaderRow (f, "Ermine"); },
          [this] { current()->updateDeviceFirmwareFromFile ("firmware.bin"); },
          "Ermine", "The firmware file cannot be read:\nfirmware.bin\nNothing was sent to the controller." },
        { "a second file while an upload runs",
          [] (const juce::File& f)
          {
              auto dunlin = std::make_unique<SimDunlin> (f);
              dunlin->setIgnoresFirmwareStart (true);
              return compactInBootloader (std::move (dunlin));
          },
          [&]
          {
              hub->upgradeFirmwareFromFile (makeFirmware (uploadPaths()[0]));
              ASSERT_TRUE (pumpUntil ([&] { return current()->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE; }, 60000));
              hub->upgradeFirmwareFromFile (missing);
              EXPECT_EQ (current()->getStatus(), FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE) << "the upload goes on";
          },
          "Dunlin", "A firmware upload to it is running; this file was not used:\n" + missing.getFullPathName() },
    };

    for (const auto& row : refusals)
    {
        SCOPED_TRACE (row.name);
        stop();
        ScriptedPrompts::current().reset();
        sim = row.plug (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        countTraffic();
        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return current() != nullptr && current()->getStatus() == DEVICE_READY
                                                          && (isSetUp() || current()->getGlobalStatus() == DEVICE_MODE_BOOTLOADER); }));
        hub->tick();

        row.act();
        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware"); }));

        const auto& box = ScriptedPrompts::current().shown.front();
        EXPECT_EQ (box.title, "Cannot Update Firmware");
        EXPECT_TRUE (box.message.startsWith ("The " + row.model + " on port \"" + sim->getPortName() + "\":\n" + row.says)) << box.message;
    }
}

namespace
{
/** Every model's controller in its application, restarting for the upgrade as the model does (after a delay, or
    never), and a Dunlin that leaves its port to come back in its bootloader there. */
const std::vector<SimUpgradeModel>& restartPaths()
{
    static const auto paths = []
    {
        auto made = simUpgradeModels();
        made.push_back ({ "Dunlin", "dunlin", "dunlin",
                          [] (const juce::File& f, int delay) -> std::unique_ptr<SimController>
                          {
                              auto dunlin = std::make_unique<SimDunlin> (f);
                              dunlin->setReappearsInBootloader (true, delay);
                              return dunlin;
                          },
                          true, false, 4 * 112 + 8, false, made[1].uploaded });
        return made;
    }();
    return paths;
}

/** A firmware file as the person makes one: the Firmware Upgrade Builder's header and image (the Heron takes the
    SysEx messages of its ".syx" files). */
juce::File makeUpgradeFile (const juce::File& folder, const SimUpgradeModel& path)
{
    if (path.heronFile)
    {
        juce::MemoryBlock data;
        // The last message is the simulated file's end, after which its bootloader restarts into the application.
        for (int m = 0; m < 5; ++m)
            for (int b : { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00,
                           m == 4 ? (int) SimHeron::uploadEndCommand : 0x70 + juce::jmin (m, 2), m, 0x11, 0x22, 0xF7 })
                data.append (std::vector<char> { (char) b }.data(), 1);
        auto file = folder.getChildFile (juce::String (path.model) + ".syx");
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    const int imageSize = path.fileSize - Firmware::UpgradeFileWriter::headerSize;
    juce::MemoryBlock image ((size_t) imageSize, true);
    for (int i = 0; i < imageSize; ++i)
        static_cast<char*> (image.getData())[i] = (char) (i * 29 + 7);
    const auto imageFile = folder.getChildFile (juce::String (path.model) + "-image.bin");
    imageFile.replaceWithData (image.getData(), image.getSize());

    Firmware::UpgradeFileWriter::Request request;
    request.imagePath = imageFile.getFullPathName();
    request.outputPath = folder.getChildFile (juce::String (path.model) + ".bin").getFullPathName();
    request.firmwareVersion = "9.9.9";
    request.productVersion = "1.0.0";
    const auto built = Firmware::UpgradeFileWriter::build (request);
    return built.ok ? built.output : juce::File();
}

std::vector<uint8_t> bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    const auto* bytes = static_cast<const uint8_t*> (data.getData());
    return { bytes, bytes + data.getSize() };
}
} // namespace

// The controller leaves to restart into its bootloader and its bootloader never appears: its own request went with it,
// so the hub keeps the time and, 30 s (60 of its ticks) after the controller left, says once that it never came, naming
// it; nothing before. Every model whose bootloader comes back as a device of its own, and a Dunlin that leaves its port.
TEST_F (HubFirmwareInterruptionTest, ABootloaderThatNeverAppearsIsToldOnceAfterThirtySeconds)
{
    for (const auto& path : restartPaths())
    {
        if (! path.leavesItsPort)
            continue;

        SCOPED_TRACE (path.model);
        stop();
        ScriptedPrompts::current().reset();
        sim = path.plug (folder.get(), -1);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        countTraffic();
        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return isSetUp(); }));
        const auto name = juce::String (path.model);

        const auto firmware = makeUpgradeFile (folder.get(), path);
        ASSERT_TRUE (firmware.existsAsFile());
        hub->upgradeFirmwareFromFile (firmware);

        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return hub->getConnectedDevices().isEmpty(); })) << "it left to restart";
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "its leaving is the restart asked for, not an unplug: "
                                                               << ScriptedPrompts::current().shown.front().message;
        for (int tick = 1; tick < 58; ++tick)
        {
            hub->tick();
            ASSERT_TRUE (handlePostedMessages());
        }
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "nothing before the 30 s are up";

        for (int tick = 0; tick < 24; ++tick)
        {
            hub->tick();
            ASSERT_TRUE (handlePostedMessages());
        }
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once";
        EXPECT_EQ (ScriptedPrompts::current().shown.front().title, "Cannot Update Firmware");
        EXPECT_EQ (ScriptedPrompts::current().shown.front().message,
                   "The " + name + " on port \"" + sim->getPortName() + "\":\n"
                   "The controller did not restart into its bootloader, so no firmware was sent. "
                   "Unplug it, plug it in again and repeat the upgrade.");
    }
}

// Device > Firmware Upgrade with a file made as the Firmware Upgrade Builder makes it, on every model: the controller
// restarts into its bootloader as the model does (in place, or leaving its port to come back as its bootloader on the
// same port or its own), the upgrade goes on there with the picked file on its own, every block is taken, and the end
// is told once. The log says it left for its bootloader and that its bootloader was selected for the upgrade.
TEST_F (HubFirmwareInterruptionTest, EveryModelsUpgradeGoesThroughItsRestartToTheEnd)
{
    for (const auto& path : restartPaths())
    {
        SCOPED_TRACE (path.model);
        stop();
        ScriptedPrompts::current().reset();
        log.lines.clear();
        sim = path.plug (folder.get(), 0);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        // Not counted: what the hub sends while the controller restarts is lost, and the count would wait ten seconds
        // for it; the quarter second between ticks stays generous for the real threads.
        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return isSetUp(); }));
        const auto controller = "The " + juce::String (path.model) + " on port \"" + sim->getPortName() + "\"";

        const auto firmware = makeUpgradeFile (folder.get(), path);
        ASSERT_TRUE (firmware.existsAsFile());
        hub->upgradeFirmwareFromFile (firmware);

        const auto ended = [&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware")
                                        || ScriptedPrompts::current().wasShown ("Device Update Result"); };
        ASSERT_TRUE (tickHubGenerouslyUntil (ended, 180000)) << "the upgrade ended; the log's end:\n"
                                                             << log.getLines().joinIntoString ("\n").getLastCharacters (4000);
        ASSERT_TRUE (handlePostedMessages());
        juce::StringArray told;
        for (const auto& box : ScriptedPrompts::current().shown)
            told.add (box.kind + " \"" + box.title + "\": " + box.message);
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once; told:\n" << told.joinIntoString ("\n")
                                                               << "\nthe log's end:\n"
                                                               << log.getLines().joinIntoString ("\n").getLastCharacters (4000);
        EXPECT_EQ (ScriptedPrompts::current().shown.front().title, "Device Update Result");
        const auto endPort = path.bootloaderPort != nullptr ? juce::String (path.bootloaderPort) : sim->getPortName();
        const auto upgraded = "The " + juce::String (path.model) + " on port \"" + endPort + "\"";
        EXPECT_EQ (ScriptedPrompts::current().shown.front().message, upgraded + " is up to date.");
        // The log tells the end once, in the box's words, whole.
        juce::StringArray endLines;
        for (const auto& line : log.getLines())
            if (line.startsWith ("Firmware Update ended ("))
                endLines.add (line);
        ASSERT_EQ (endLines.size(), 1) << endLines.joinIntoString ("\n");
        EXPECT_EQ (endLines[0], "Firmware Update ended (" + upgraded + "): finished: \"Device Update Result\": " + upgraded + " is up to date.");
        // A bootloader that takes whole chunks keeps the last one's padding after the file.
        const auto uploaded = path.uploaded (*sim);
        const auto file = bytesOf (firmware);
        ASSERT_GE (uploaded.size(), file.size());
        EXPECT_TRUE (std::equal (file.begin(), file.end(), uploaded.begin())) << "every block taken, the file whole";

        // (A Dunlin back on its port within one poll reads as replaced there: the compact upload's own path.)
        if (path.hasBootloaderPage)
        {
            const auto lines = log.getLines();
            const auto logged = [&] (const juce::String& start, const juce::String& part)
            {
                for (const auto& line : lines)
                    if (line.startsWith (start) && line.contains (part))
                        return true;
                return false;
            };
            EXPECT_TRUE (logged ("Controller gone: " + controller, " restarts into its bootloader for its firmware upgrade while selected")) << lines.joinIntoString ("\n");
            EXPECT_TRUE (logged ("Controller selected: The " + juce::String (path.model), "(its bootloader appeared for the firmware upgrade)"))
                << lines.joinIntoString ("\n");
            EXPECT_FALSE (logged ("Firmware upgrade failed", "")) << lines.joinIntoString ("\n");
        }
    }
}

// The application does not take the first block, so the controller is asked into its bootloader and the upgrade resumes
// there. The file, read before anything was sent, is deleted once the first block went out: the resumed upload still
// sends it whole, rather than "not found ... Nothing was sent" to a controller waiting in its bootloader.
TEST_F (HubFirmwareInterruptionTest, AFileDeletedOnceTheFirstBlockWentOutIsStillSentWhole)
{
    const std::pair<const char*, std::function<std::unique_ptr<SimCompactController> (const juce::File&)>> models[] {
        { "Lark", [] (const juce::File& f) { return std::make_unique<SimLark> (f); } },
        { "Dunlin", [] (const juce::File& f) { return std::make_unique<SimDunlin> (f); } },
    };

    for (const auto& [model, plug] : models)
    {
        SCOPED_TRACE (model);
        const auto& path = *std::find_if (uploadPaths().begin(), uploadPaths().end(),
                                          [name = model] (const UploadPath& p) { return juce::String (p.name) == name; });
        stop();
        ScriptedPrompts::current().reset();
        auto owned = plug (folder.get());
        auto* compact = owned.get();
        sim = std::move (owned);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        countTraffic();
        ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return isSetUp(); }));

        const auto file = makeFirmware (path);
        juce::MemoryBlock picked;
        ASSERT_TRUE (file.loadFileAsData (picked));
        hub->upgradeFirmwareFromFile (file);

        ASSERT_TRUE (pumpUntil ([&] { return current()->getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE; }, 60000))
            << "the first block went out";
        ASSERT_TRUE (file.deleteFile());

        const auto ended = [&] { return ScriptedPrompts::current().wasShown ("Cannot Update Firmware")
                                        || ScriptedPrompts::current().wasShown ("Device Update Result"); };
        ASSERT_TRUE (tickHubGenerouslyUntil (ended, 180000));
        ASSERT_TRUE (handlePostedMessages());
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
        EXPECT_EQ (ScriptedPrompts::current().shown.front().title, "Device Update Result") << ScriptedPrompts::current().shown.front().message;

        const auto* lark = dynamic_cast<SimMarten*> (compact);
        const auto uploaded = lark != nullptr ? lark->getFirmwareFile() : compact->getUploadedFirmware();
        ASSERT_GE (uploaded.size(), picked.getSize());
        EXPECT_EQ (0, memcmp (uploaded.data(), picked.getData(), picked.getSize())) << "the file as it was picked";
    }
}

// After "... is up to date" the controller restarts and its sync at connection comes up while the box shows: the box
// stays in front of the sync's window with the keys, so Return meant for it closes it and cancels nothing (the window
// used to take the Return on its Cancel: the sync was cancelled, and its message stacked on the box). The sync is held
// at its first pass until the key is in, however slow the machine.
TEST_F (HubFirmwareInterruptionTest, TheSyncAfterAnUpToDateUpgradeNeverTakesTheKeysFromItsBox)
{
    const auto& path = uploadPaths().front(); // the Dunlin
    RealBoxPrompts prompts;
    start (path);
    auto& compact = dynamic_cast<SimCompactController&> (*sim);
    ASSERT_TRUE (tickHubUntil ([&] { return isReadyInBootloader (path); }));
    hub->tick();

    compact.setRestartsAfterUpload (true);
    hub->upgradeFirmwareFromFile (makeFirmware (path));
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return (box = RealBoxPrompts::findBox ("Device Update Result")) != nullptr && current() == nullptr; }))
        << "up to date, and the controller restarting";
    ASSERT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000));

    struct GateOpenedAtTheEnd
    {
        ~GateOpenedAtTheEnd() { WorkerPassGate::set ({}); }
    } gateOpened;
    WorkerPassGate::set ([] { return false; });
    ASSERT_TRUE (sim->replug());
    const auto syncWindow = []() -> juce::Component*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* w = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
                w != nullptr && w->getName() != "Device Update Result" && w->isVisible() && w->isCurrentlyModal (false))
                return w;
        return nullptr;
    };
    ASSERT_TRUE (tickHubUntil ([&] { return syncWindow() != nullptr; })) << "the sync at connection shows its window";
    juce::Component::SafePointer<juce::Component> window (syncWindow());

    // The window system maps the window and brings it to the front later, and the box then comes in front of it again
    // (the same window): the key is typed once all of that has been handled and the box, in front, holds the keyboard,
    // the same box over a whole round of handling what the X server sent.
    const auto boxHoldsTheKeyboard = [&]
    {
        box = RealBoxPrompts::findBox ("Device Update Result");
        return box != nullptr && juce::Component::getCurrentlyModalComponent() == box && KeyStrokes::windowHasKeys (*box)
               && KeyStrokes::serverFocusIsIn (*box);
    };
    ASSERT_TRUE (pumpUntil ([&]
    {
        const bool before = boxHoldsTheKeyboard();
        const juce::Component::SafePointer<juce::AlertWindow> first (box);
        const bool handled = XEventQueue::handleWhatCame();
        return before && handled && boxHoldsTheKeyboard() && box == first.getComponent();
    }, 60000))
        << "the box stays in front with the keys: " << (box != nullptr ? "the box is up" : "no box")
        << (juce::Component::getCurrentlyModalComponent() == box ? ", in front" : ", not in front")
        << (box != nullptr && KeyStrokes::windowHasKeys (*box) ? ", with the keys" : ", without the keys")
        << (box != nullptr && KeyStrokes::serverFocusIsIn (*box) ? ", with the X server's focus" : ", without the X server's focus");
    ASSERT_TRUE (KeyStrokes::press (KeyStrokes::Key::returnKey));
    EXPECT_TRUE (pumpUntil ([] { return RealBoxPrompts::findBox ("Device Update Result") == nullptr; }, 60000)) << "Return closed the box";
    ASSERT_TRUE (XEventQueue::handleWhatCame()) << "what the key brought about has been handled";
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isCurrentlyModal (false)) << "and did not cancel the sync";

    WorkerPassGate::set ({});
    ASSERT_TRUE (tickHubGenerouslyUntil ([&] { return isSetUp() && current()->isSynced(); })) << "the sync ran to its end";
    ASSERT_TRUE (handleWhatCameAndPosted());
    ASSERT_EQ (prompts.shown.size(), 1u) << "no other box: " << prompts.shown.back().title;
    EXPECT_EQ (prompts.shown.front().title, "Device Update Result");
}
