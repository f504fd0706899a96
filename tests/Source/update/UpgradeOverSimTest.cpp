#include "CapturingLogger.h"
#include "PostedMessages.h"
#include "SettledTicks.h"
#include "SimDunlin.h"
#include "SimBootloaderController.h"
#include "SimHeron.h"
#include "SimUpgradeModels.h"
#include "UpdateTestSupport.h"

#include "bootloader/BootloaderDisplay.h"
#include "common/DeviceStatus.h"
#include "compact/CompactWorkerThread.h"
#include "firmware/FirmwareCrc32.h"
#include "firmware/UpgradeFileWriter.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/HarlunUpdateService.h"

using namespace Solvane;

/**
    The panel's Upgrade over a simulated Dunlin and the fake update service: the Dunlin's application does not
    take the first block, so the hub asks it into its bootloader (on the same port) and the upgrade resumes there.
*/
class UpgradeOverSim : public UpdateServiceTest
{
protected:
    void SetUp() override
    {
        UpdateServiceTest::SetUp();
        (folder / "usb").createDirectory();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        CompactWorkerThread::setTickIntervalMs (2);

        // Four 112-byte chunks and 8 bytes: a start, three continues and an end.
        server.addResource ("harlun", "dunlin", "dunlin", resource ("9.9.9", firmware));
        service = std::make_unique<HarlunUpdateService> (server.settings());
        auto owned = std::make_unique<SimDunlin> (folder.get());
        dunlin = owned.get();
        sim = std::move (owned);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), service.get(), false);
        traffic.watch (*hub, *sim);
    }

    /** A controller gone to restart (into its bootloader, or back into its application) is waited for before the
        hub's next tick: the hub's wait for it counts ticks, the restart takes the machine's time. */
    void waitThroughARestart()
    {
        if (sim != nullptr && sim->isRestarting())
            pumpUntil ([this] { return ! sim->isRestarting(); }, 60000);
    }

    /** The rounds over every model start without SetUp's Dunlin. */
    void leaveTheDunlin()
    {
        traffic.stop();
        hub.reset();
        sim.reset();
        dunlin = nullptr;
    }

    /** One model's round from a clean start: the service (a plain one unless given) offers the firmware as 9.9.9, the
        simulated controller is plugged in with its restart delay (-1: its bootloader does not come back on its own)
        and shaped by prepare, then the hub comes. */
    void plugWithUpgradeOffered (const SimUpgradeModel& model, const juce::MemoryBlock& offered, int restartDelayMs,
                                 std::unique_ptr<HarlunUpdateService> serviceToUse = nullptr,
                                 const std::function<void (SimController&)>& prepare = {})
    {
        hub.reset();
        service.reset();
        sim.reset();
        prompts().reset();
        HarlunUtils::setToken ({});
        server.clearRequests();

        server.addResource ("harlun", model.product, model.platform, resource ("9.9.9", offered));
        service = serviceToUse != nullptr ? std::move (serviceToUse) : std::make_unique<HarlunUpdateService> (server.settings());
        sim = model.plug (folder.get(), restartDelayMs);
        if (prepare)
            prepare (*sim);
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), service.get(), false);
    }

    /** Stepped a quarter second apart, not counted: what the hub sends while the controller restarts is lost. */
    bool tickThroughRestartsUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        return tickSettledUntil (*hub, [this] { waitThroughARestart(); }, condition, timeoutMs, 250);
    }

    /** The person's click on the Upgrade button once it is offered, the download agreed to. */
    void clickUpgradeOnceOffered()
    {
        ASSERT_TRUE (tickThroughRestartsUntil ([this]
        {
            return current() != nullptr && current()->getStatus() == DEVICE_READY && upgradeButton().isVisible()
                   && upgradeButton().isEnabled();
        }, 120000)) << "the Upgrade button offered";

        prompts().okAnswers.push_back (true);
        upgradeButton().triggerClick();
    }

    /** What the service offers a model as version 9.9.9: the builder's format, or the Heron's SysEx messages. */
    juce::MemoryBlock offeredFirmware (const SimUpgradeModel& model)
    {
        juce::MemoryBlock offered;
        if (model.heronFile)
        {
            for (int m = 0; m < 5; ++m)
                for (int b : { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00,
                               m == 4 ? (int) SimHeron::uploadEndCommand : 0x70 + juce::jmin (m, 2), m, 0x11, 0x22, 0xF7 })
                    offered.append (std::vector<char> { (char) b }.data(), 1);
            return offered;
        }
        const auto image = content (model.fileSize - Firmware::UpgradeFileWriter::headerSize);
        offered = Firmware::UpgradeFileWriter::makeHeader ((uint32_t) image.getSize(),
                                                           Firmware::crc32 (0, image.getData(), image.getSize()),
                                                           packVersion (9, 9, 9), packVersion (1, 0, 0));
        offered.append (image.getData(), image.getSize());
        return offered;
    }

    void TearDown() override
    {
        traffic.stop();
        hub.reset();
        service.reset();
        sim.reset();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        UpdateServiceTest::TearDown();
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }
    juce::TextButton& upgradeButton() { return hub->getPanel().getUpgradeButton(); }
    ScriptedPrompts& prompts() { return ScriptedPrompts::current(); }

    bool ended() { return prompts().wasShown ("Cannot Update Firmware") || prompts().wasShown ("Device Update Result"); }

    /** Read in its application, the update service's newer firmware offered on the Upgrade button. */
    void connectWithUpgradeOffered()
    {
        ASSERT_TRUE (traffic.tickUntil ([this]
        {
            return current() != nullptr && current()->getStatus() == DEVICE_READY && current()->isSynced() && upgradeButton().isVisible()
                   && upgradeButton().isEnabled();
        }, 60000));
        prompts().shown.clear();
        server.clearRequests();
    }

    /** The person's click on Upgrade (the button handles it from the message loop). */
    void pressUpgrade()
    {
        const auto asked = prompts().shown.size();
        upgradeButton().triggerClick();
        ASSERT_TRUE (traffic.tickUntil ([&] { return prompts().shown.size() > asked; }, 60000)) << "the press was answered";
    }

    /** The messages shown since the index, the download question left out. */
    std::vector<ScriptedPrompts::Shown> messagesFrom (size_t first) const
    {
        std::vector<ScriptedPrompts::Shown> told;
        for (auto i = first; i < ScriptedPrompts::current().shown.size(); ++i)
            if (! ScriptedPrompts::current().shown[i].title.startsWith ("Download Dunlin Firmware"))
                told.push_back (ScriptedPrompts::current().shown[i]);
        return told;
    }

    int questionsAsked() const
    {
        int asked = 0;
        for (auto& shown : ScriptedPrompts::current().shown)
            asked += shown.title == "Download Dunlin Firmware version 9.9.9?" ? 1 : 0;
        return asked;
    }

    /** The firmware-start messages the Dunlin has received (its application's included). */
    int firmwareStartsReceived() const
    {
        int starts = 0;
        for (auto& message : sim->getReceived())
            if (message.isSysEx() && message.getSysExDataSize() > 5 && message.getSysExData()[5] == 0x01)
                ++starts;
        return starts;
    }

    const juce::MemoryBlock firmware = content (4 * 112 + 8);
    const juce::String controller = "The Dunlin on port \"Harlun Dunlin\"";
    TempFolder folder;
    std::unique_ptr<SimController> sim;
    SimDunlin* dunlin = nullptr;
    std::unique_ptr<HarlunUpdateService> service;
    std::unique_ptr<SolvaneComponent> hub;
    SettledTraffic traffic;
};

// The firmware fetched before the restart is what the resume uploads: one question, one download, the Dunlin takes the
// file whole, and the downloaded file leaves the temporary folder once the upgrade has ended.
TEST_F (UpgradeOverSim, TheResumeUploadsTheFetchedFileWithoutAskingOrDownloadingAgain)
{
    connectWithUpgradeOffered();
    prompts().okAnswers.push_back (true);
    pressUpgrade();

    juce::String downloaded;
    ASSERT_TRUE (traffic.tickUntil ([&]
    {
        downloaded = hub->getPickedFirmwareFile();
        return downloaded.isNotEmpty();
    }, 60000)) << "the download was handed to the Dunlin's upgrade";
    EXPECT_TRUE (juce::File (downloaded).existsAsFile());

    ASSERT_TRUE (traffic.tickUntil ([this] { return ended(); }, 120000));
    traffic.tickUntil ([] { return false; }, 500);

    ASSERT_EQ (messagesFrom (0).size(), 1u) << messagesFrom (0).back().message;
    EXPECT_EQ (messagesFrom (0).front().title, "Device Update Result");
    EXPECT_EQ (questionsAsked(), 1) << "no second question";
    EXPECT_EQ (server.countRequests ("firmware/harlun/dunlin/dunlin/9.9.9/binary"), 1) << "no second download";
    EXPECT_EQ (firmwareStartsReceived(), 2) << "offered to the application, then to the bootloader";
    EXPECT_EQ (dunlin->getMode(), SimCompactController::Mode::application) << "it restarted into its new firmware";

    const auto uploaded = dunlin->getUploadedFirmware();
    ASSERT_GE (uploaded.size(), firmware.getSize());
    EXPECT_EQ (0, memcmp (uploaded.data(), firmware.getData(), firmware.getSize())) << "the fetched file, whole";
    EXPECT_FALSE (juce::File (downloaded).exists()) << "the download is removed once the upgrade has ended";
}

// Every way the upgrade can end with the Dunlin in its bootloader says so in one message naming it and its port, with
// what to do: its bootloader refusing the resumed file, then the person's Upgrade from there cancelled, its download
// failing, the update service out of reach. After each, nothing more goes to the Dunlin.
TEST_F (UpgradeOverSim, EveryEndingThatLeavesTheDunlinInItsBootloaderSaysSoOnce)
{
    const juce::String waits = "The controller waits in its bootloader: its firmware upgrade did not finish. Repeat the upgrade "
                               "(Upgrade, or Device > Firmware Upgrade with a firmware file) to finish it; until then it has no "
                               "settings to show or change.";
    connectWithUpgradeOffered();
    prompts().okAnswers.push_back (true);
    pressUpgrade();

    // Armed once it has left its application, before the hub's next tick resumes the upload there.
    ASSERT_TRUE (traffic.tickUntil ([this] { return dunlin->getMode() == SimCompactController::Mode::bootloader; }, 60000));
    dunlin->setBehaviourAt (0x01, firmwareStartsReceived() + 1, SimController::Behaviour::refusing);
    ASSERT_TRUE (traffic.tickUntil ([this] { return ended(); }, 120000));
    traffic.tickUntil ([] { return false; }, 500);

    {
        SCOPED_TRACE ("refused file");
        const auto told = messagesFrom (0);
        ASSERT_EQ (told.size(), 1u);
        EXPECT_EQ (told.front().title, "Cannot Update Firmware");
        EXPECT_EQ (told.front().message, controller + ":\nThe controller refused block 1 of 5. Its firmware is incomplete and "
                                                      "it waits in its bootloader: repeat the upgrade with a firmware file made "
                                                      "for this controller.");
        EXPECT_EQ (questionsAsked(), 1);
    }

    using DF = FakeUpdateServer::DownloadFault;
    struct Case
    {
        const char* name;
        bool answer;
        DF download;
        bool reachable;
        const char* says;
    };
    const Case cases[] {
        { "download cancelled", false, DF::none, true, "The firmware download was cancelled. Nothing was sent to the controller." },
        { "download failed", true, DF::notFound, true, "The firmware download failed: " },
        { "service out of reach", true, DF::none, false, "The update service could not be reached, so no firmware was downloaded." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (traffic.tickUntil ([this] { return current() != nullptr && current()->getStatus() == DEVICE_READY
                                                        && current()->getGlobalStatus() == DEVICE_MODE_BOOTLOADER
                                                        && upgradeButton().isVisible() && upgradeButton().isEnabled(); }));
        server.setDownloadFault (c.download);
        HarlunUtils::setToken ({});
        auto settings = server.settings();
        if (! c.reachable)
            settings.address = "http://127.0.0.1:1/api/v2";
        HarlunUtils::setSettings (settings);

        const auto before = prompts().shown.size();
        const int received = sim->getNumReceived();
        prompts().okAnswers.push_back (c.answer);
        pressUpgrade();
        ASSERT_TRUE (traffic.tickUntil ([&] { return ! messagesFrom (before).empty(); }, 60000));
        traffic.tickUntil ([] { return false; }, 500);

        const auto told = messagesFrom (before);
        ASSERT_EQ (told.size(), 1u) << "one message: " << told.back().title;
        EXPECT_EQ (told.front().title, "Cannot Update Firmware");
        EXPECT_TRUE (told.front().message.startsWith (controller + ":\n" + c.says)) << told.front().message;
        EXPECT_TRUE (told.front().message.endsWith (" " + waits)) << told.front().message;
        EXPECT_EQ (sim->getNumReceived(), received) << "nothing more went to the Dunlin";
        EXPECT_EQ (current()->getGlobalStatus(), DEVICE_MODE_BOOTLOADER);
    }
}

namespace
{
/** The update service as the hub uses it, noting where each download it handed over went. */
struct NotingUpdateService : HarlunUpdateService
{
    using HarlunUpdateService::HarlunUpdateService;

    void downloadFirmwareFor (const juce::String& controller, DownloadCallback callback, const juce::String& deviceName,
                              const juce::String& familyName, const juce::String& currentVersion, bool reportToUser,
                              EndingNote noteWithoutFile) override
    {
        HarlunUpdateService::downloadFirmwareFor (
            controller, [this, callback] (int result, juce::String file)
            {
                downloaded = file;
                callback (result, file);
            },
            deviceName, familyName, currentVersion, reportToUser, std::move (noteWithoutFile));
    }

    juce::String downloaded;
};
} // namespace

// The panel's Upgrade on every model, the update service offering newer firmware filed under the model's product:
// one question naming the model as the person knows it, one download, the controller's restart into its bootloader as
// the model does it (in place, or leaving its port to come back as its bootloader), every block of the downloaded file
// taken there and one "is up to date"; the download leaves the temporary folder once the upgrade has ended.
TEST_F (UpgradeOverSim, EveryModelsUpgradeButtonTakesTheDownloadThroughItsRestartToTheEnd)
{
    leaveTheDunlin();
    for (const auto& model : simUpgradeModels())
    {
        SCOPED_TRACE (model.model);
        const auto offered = offeredFirmware (model);
        auto noting = std::make_unique<NotingUpdateService> (server.settings());
        auto* downloads = noting.get();
        plugWithUpgradeOffered (model, offered, 0, std::move (noting));
        clickUpgradeOnceOffered();
        if (HasFatalFailure())
            return;

        ASSERT_TRUE (tickThroughRestartsUntil ([&] { return ended(); }, 180000)) << "the upgrade ended";
        const auto downloaded = downloads->downloaded;
        ASSERT_TRUE (handleWhatCameAndPosted());

        const auto question = "Download " + juce::String (model.model) + " Firmware version 9.9.9?";
        ASSERT_EQ (prompts().shown.size(), 2u) << prompts().shown.back().title << ": " << prompts().shown.back().message;
        EXPECT_EQ (prompts().shown[0].title, question);
        EXPECT_EQ (prompts().shown[1].title, "Device Update Result");
        const auto endPort = model.bootloaderPort != nullptr ? juce::String (model.bootloaderPort) : sim->getPortName();
        EXPECT_EQ (prompts().shown[1].message, "The " + juce::String (model.model) + " on port \"" + endPort + "\" is up to date.");
        EXPECT_EQ (server.countRequests ("firmware/harlun/" + juce::String (model.product) + "/" + juce::String (model.platform)
                                         + "/9.9.9/binary"), 1) << "one download";

        // A bootloader that takes whole chunks keeps the last one's padding after the file.
        const auto* bytes = static_cast<const uint8_t*> (offered.getData());
        const auto uploaded = model.uploaded (*sim);
        ASSERT_GE (uploaded.size(), offered.getSize());
        EXPECT_TRUE (std::equal (bytes, bytes + offered.getSize(), uploaded.begin())) << "every block taken, the file whole";
        EXPECT_TRUE (downloaded.isNotEmpty());
        EXPECT_FALSE (juce::File (downloaded).exists()) << "the download is removed once the upgrade has ended";
        EXPECT_TRUE (tickThroughRestartsUntil ([this] { return sim->isPlugged() && ! hub->getConnectedDevices().isEmpty(); }, 60000))
            << "it is back as its application";
    }
}

// A controller whose bootloader acknowledged the end of the upload but that never restarts into its new firmware (its
// bootloader stays listed) is not said to be up to date: once the hub's watch is over, one box says it is still in
// its bootloader and what to do, and the log tells the same words. Every model that leaves its bootloader device.
TEST_F (UpgradeOverSim, EveryModelStillInItsBootloaderAfterTheUploadIsSaidToBeSo)
{
    leaveTheDunlin();
    for (const auto& model : simUpgradeModels())
    {
        if (! model.leavesItsPort)
            continue;

        SCOPED_TRACE (model.model);
        CapturingLogger log; // before the hub, which writes to it
        plugWithUpgradeOffered (model, offeredFirmware (model), 0, nullptr,
                                [] (SimController& controller) { controller.setStaysInBootloader (true); });
        clickUpgradeOnceOffered();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE (tickThroughRestartsUntil ([&] { return ended(); }, 180000)) << "the upgrade ended";
        ASSERT_TRUE (handleWhatCameAndPosted());

        const auto endPort = model.bootloaderPort != nullptr ? juce::String (model.bootloaderPort) : sim->getPortName();
        const auto controller = "The " + juce::String (model.model) + " on port \"" + endPort + "\"";
        const auto says = controller + " is still in its bootloader 10 seconds after its firmware upload ended: every "
                                       "block was sent and acknowledged, but it has not restarted into its new firmware. "
                                       "Unplug it and plug it in again; should it come back in its bootloader, repeat the "
                                       "upgrade.";
        ASSERT_EQ (prompts().shown.size(), 2u) << prompts().shown.back().title << ": " << prompts().shown.back().message;
        EXPECT_EQ (prompts().shown[1].title, "Device Update Result");
        EXPECT_EQ (prompts().shown[1].message, says);
        EXPECT_EQ (log.count ("Firmware Update ended (" + controller + "): still in its bootloader: \"Device Update Result\": " + says), 1);
        hub.reset(); // before the log it writes to goes
    }
}

// The bootloader page's Update, on every model that has one, after an Upgrade whose controller left for its bootloader
// and did not come back in time: that upgrade has ended and its download is gone, so once the controller is plugged in
// again in its bootloader, Update asks for a file (never names the gone download) and takes the picked one through
// every block to the end.
TEST_F (UpgradeOverSim, EveryBootloaderPagesUpdateAsksForAFileOnceTheDownloadIsGoneAndUploadsIt)
{
    leaveTheDunlin();
    for (const auto& model : simUpgradeModels())
    {
        if (! model.hasBootloaderPage)
            continue;

        SCOPED_TRACE (model.model);
        const auto offered = offeredFirmware (model);
        const auto picked = folder / (juce::String (model.model) + (model.heronFile ? ".syx" : ".bin"));
        picked.replaceWithData (offered.getData(), offered.getSize());
        plugWithUpgradeOffered (model, offered, -1); // its bootloader does not come back on its own
        clickUpgradeOnceOffered();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE (tickThroughRestartsUntil ([this] { return hub->getConnectedDevices().isEmpty(); }, 120000)) << "it left to restart";
        ASSERT_TRUE (tickThroughRestartsUntil ([this] { return ended(); }, 120000)) << "the wait for its bootloader was given up";

        // Plugged in again, in its bootloader.
        sim.reset();
        sim = std::make_unique<SimBootloaderController> (folder.get(), SimBootloaderController::row (model.model));
        BootloaderDisplay* page = nullptr;
        ASSERT_TRUE (tickThroughRestartsUntil ([&]
        {
            page = current() != nullptr && current()->getStatus() == DEVICE_READY
                       ? dynamic_cast<BootloaderDisplay*> (hub->getShownPage()) : nullptr;
            return page != nullptr && page->isVisible();
        }, 60000)) << "its bootloader page shown";

        auto& panel = hub->getPanel();
        for (int i = 0; i < panel.getNumPageButtons(); ++i)
            EXPECT_FALSE (panel.getPageButton (i)->isVisible() && panel.getPageButton (i)->getButtonText().isEmpty())
                << "a blank page button beside the bootloader page";

        const auto before = prompts().shown.size();
        prompts().fileAnswers.push_back (picked);
        page->getUpdateButton().triggerClick();
        ASSERT_TRUE (tickThroughRestartsUntil ([&] { return prompts().shown.size() > before + 1; }, 180000)) << "the upload ended";
        ASSERT_TRUE (handleWhatCameAndPosted());

        ASSERT_EQ (prompts().shown.size(), before + 2);
        EXPECT_EQ (prompts().shown[before].title, "Select a firmware file to open...") << prompts().shown[before].message;
        EXPECT_EQ (prompts().shown[before + 1].title, "Device Update Result") << prompts().shown[before + 1].message;
        EXPECT_EQ (prompts().shown[before + 1].message,
                   "The " + juce::String (model.model) + " on port \"" + sim->getPortName() + "\" is up to date.");

        // Its bootloader is looked up as its model, never as a product of no name.
        EXPECT_EQ (server.countRequests ("firmware/harlun//"), 0);

        auto* bootloader = dynamic_cast<SimBootloaderController*> (sim.get());
        const auto* bytes = static_cast<const uint8_t*> (offered.getData());
        if (model.heronFile)
            EXPECT_EQ (bootloader->getFirmwareCommands().size(), 5u) << "every message taken";
        else
            EXPECT_EQ (bootloader->getFirmwareFile(), std::vector<uint8_t> (bytes, bytes + offered.getSize())) << "the file whole";
    }
}
