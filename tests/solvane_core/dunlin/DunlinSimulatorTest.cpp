#include "DunlinSimFixture.h"
#include "PostedMessages.h"
#include "SteppedSync.h"
#include "project/ProjectFile.h"
#include "dunlin/DunlinSyncCodes.h"

using namespace Solvane;

namespace
{
bool isDisplayOnly (int id)
{
    const auto* p = DunlinParameterTableV010000::forCommand (id);
    return p != nullptr && p->isDisplayOnly();
}
} // namespace

class DunlinSimulatorTest : public DunlinSimFixture
{
protected:
    /** The values a sync showed go back to the controller from the page's queued notifications: those have
        run, and what they sent has arrived. */
    void letShownValuesGoBack()
    {
        EXPECT_TRUE (handlePostedMessages());
        settleTraffic();
    }

    void selectItem (int element, const juce::String& text)
    {
        auto* combo = page().getPanel().getCombo (element);
        for (int i = 0; i < combo->getNumItems(); ++i)
            if (combo->getItemText (i) == text)
                return combo->setSelectedItemIndex (i, juce::sendNotificationSync);

        FAIL() << "no item " << text;
    }
};

TEST_F (DunlinSimulatorTest, ConnectingReadsTheWholeSetupInSyncOrderAndShowsIt)
{
    sim->setFirmwareVersion ({ 1, 0, 0 });
    sim->setDistinctParameters (5);

    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_EQ (hub->getPanel().getFirmwareText(), "Firmware: v1.0.0");
    EXPECT_EQ (hub->getShownPage(), &page());
    EXPECT_EQ (dunlin().getGlobalStatus(), DEVICE_MODE_APPLICATION);

    std::vector<int> expected { 0x00, 0x74 };
    expected.insert (expected.end(), DunlinGuiV010000_codes.begin(), DunlinGuiV010000_codes.end());
    EXPECT_EQ (receivedRequests(), expected);

    EXPECT_EQ (pageValues(), sim->getParameters());

    // Shown values go back to the controller as they arrive, but display-only ones never do.
    for (auto id : sim->getWrittenIds())
        EXPECT_FALSE (isDisplayOnly (id)) << std::hex << (int) id;
}

// The compact family: every request answered, at once or after 80 % of the hub's 3 s time-out. Each
// request's time-out runs from its own send, so fifty syncs in a row give nothing up. Counted in
// passes and hub ticks, not timed.
TEST_F (DunlinSimulatorTest, FiftySyncsInARowMissNothingAnsweredAtOnceOrLate)
{
    for (const int delayMs : { 0, 2400 })
    {
        SCOPED_TRACE (delayMs);
        TearDown();
        SetUp();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        sim->setDistinctParameters (7);
        if (delayMs > 0)
        {
            sim->setBehaviour (SimController::Behaviour::slow);
            sim->setSlowDelay (delayMs);
        }

        SteppedSync stepped (*hub, *sim, dunlin(), [this]() -> WorkerJob*
                             {
                                 auto* thread = imp().getCompactSyncThread();
                                 return thread != nullptr ? &thread->getJob() : nullptr;
                             },
                             CompactWorkerThread::defaultTickIntervalMs);
        const auto ready = [this] { return dunlin().getStatus() == DEVICE_READY; };

        hub->tick();
        ASSERT_TRUE (stepped.stepUntil ([&] { return ready() && dunlin().isSynced(); }, 5000)) << "the first sync";

        int notSynced = 0;
        for (int i = 0; i < 50; ++i)
        {
            dunlin().sync();
            ASSERT_TRUE (stepped.stepUntil ([&] { return ready() && dunlin().isSynced(); }, 5000)) << "sync " << i;
            notSynced += dunlin().isSynced() ? 0 : 1;
        }

        EXPECT_EQ (notSynced, 0);
        EXPECT_EQ (hub->getAnswerTimeouts(), 0) << "no request given up";
        EXPECT_EQ (pageValues(), sim->getParameters());
    }
}

TEST_F (DunlinSimulatorTest, DeviceSyncReadsTheControllerAgain)
{
    sim->setDistinctParameters (1);
    ASSERT_TRUE (connectAndSync());

    // Turned on the controller itself: the page learns of it with the next sync.
    sim->setDistinctParameters (40);
    ASSERT_NE (pageValues(), sim->getParameters());

    dunlin().sync();
    EXPECT_EQ (dunlin().getStatus(), DEVICE_SYNCING);
    EXPECT_FALSE (dunlin().isSynced());
    ASSERT_TRUE (waitUntilSynced());
    EXPECT_EQ (pageValues(), sim->getParameters());

    // A second Sync while one runs starts nothing.
    dunlin().sync();
    dunlin().sync();
    ASSERT_TRUE (waitUntilSynced());
    EXPECT_EQ (receivedRequests().size(), 1 + 3 * (1 + 35u)); // the product request, then three syncs of status and settings
}

TEST_F (DunlinSimulatorTest, EditsOnThePageReachTheController)
{
    ASSERT_TRUE (connectAndSync());
    letShownValuesGoBack(); // none of them arrives after an edit below

    page().getPanel().getSlider (E::elemRowBStep1 + 3)->setValue (100.0, juce::sendNotificationSync);
    page().getPanel().getSlider (E::elemCcNumber)->setValue (12.0, juce::sendNotificationSync);
    selectItem (E::elemRowCMidiChannel, " Both");
    selectItem (E::elemRowAMidiChannel, "16");
    selectItem (E::elemScale, " 1/8");

    const std::pair<uint8_t, int> expected[] = { { 0x23, 100 }, { 0x46, 12 }, { 0x48, 3 }, { 0x47, 16 }, { 0x51, 2 } };
    const auto arrived = [&]
    {
        for (auto [id, value] : expected)
            if (sim->getParameter (id) != value)
                return false;
        return true;
    };

    EXPECT_TRUE (pumpUntil (arrived));

    for (auto [id, value] : expected)
        EXPECT_EQ (sim->getParameter (id), value) << std::hex << (int) id;

    const std::vector<int> knobWrite { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x23, 0x64, 0xF7 };
    const auto received = sim->getReceived();
    EXPECT_TRUE (std::any_of (received.begin(), received.end(), [&] (auto& m) { return bytesOf (m) == knobWrite; }));
}

TEST_F (DunlinSimulatorTest, LiveReportsFromTheControllerAreShownNotWrittenBack)
{
    ASSERT_TRUE (connectAndSync());
    letShownValuesGoBack(); // none of them arrives after the record is cleared
    sim->clearReceived();

    SimDunlin::MonitorReport report;
    report.scale[1] = 2;
    report.raw[0] = 0xFFFF;
    report.raw[1] = 0xFFFF;
    report.raw[2] = 0x8000;
    report.step = 6;
    ASSERT_TRUE (sim->sendMonitorReport (report));
    ASSERT_TRUE (sim->sendKeybedNote (true, 2, 67));

    auto& panel = page().getPanel();
    ASSERT_TRUE (pumpUntil ([&] { return panel.currentStep == 6 && panel.keyboardState.isNoteOn (3, 67); }));
    // Were anything written back, the page's queued notifications would send it: they have run, and it has arrived.
    EXPECT_TRUE (handlePostedMessages());
    settleTraffic();

    EXPECT_NEAR (panel.getSlider (E::elemVoltageOutA)->getValue(), 8.0, 0.001);
    EXPECT_NEAR (panel.getSlider (E::elemVoltageOutB)->getValue(), 5.0, 0.001);
    EXPECT_NEAR (panel.getSlider (E::elemVoltageOutC)->getValue(), 4.0, 0.001);
    EXPECT_EQ (sim->getNumReceived(), 0) << "nothing goes back to the controller";
}

TEST_F (DunlinSimulatorTest, ASlowControllerIsStillReadCompletely)
{
    sim->setDistinctParameters (9);
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::slow);
    sim->setSlowDelay (30);

    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (pageValues(), sim->getParameters());
}

TEST_F (DunlinSimulatorTest, AControllerThatStopsAnsweringEndsTheSyncWithReconnect)
{
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return dunlin().getStatus() == WAITING_DEVICE_ANSWER; }));

    // Each hub timeout lets the sync ask again; the third unanswered request gives up.
    EXPECT_TRUE (tickHubUntil ([&] { return dunlin().getStatus() == DEVICE_RECONNECT; }, 30000)) << story();

    EXPECT_EQ (dunlin().getStatus(), DEVICE_RECONNECT);
    EXPECT_EQ (receivedRequests(), (std::vector<int> { 0x00, 0x74, 0x74, 0x74 }));
    EXPECT_FALSE (dunlin().isSynced());

    EXPECT_TRUE (tickHubUntil ([&] { return prompted ("Controller not answering"); })) << story();
}

TEST_F (DunlinSimulatorTest, ABootloaderAnswerEndsTheSyncAndShowsTheBootloaderPage)
{
    sim->setMode (SimDunlin::Mode::bootloader);
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return dunlin().getStatus() == DEVICE_IN_BOOTLOADER; }));
    EXPECT_FALSE (dunlin().isSynced());
    EXPECT_EQ (dunlin().getGlobalStatus(), DEVICE_MODE_BOOTLOADER);

    EXPECT_TRUE (tickHubUntil ([&] { return dunlin().getStatus() == DEVICE_READY && hub->isBootLoaderPageFlagSet(); })) << story();
    EXPECT_EQ (dunlin().getStatus(), DEVICE_READY);
    EXPECT_TRUE (hub->isBootLoaderPageFlagSet());
}

TEST_F (DunlinSimulatorTest, AProjectSavedFromOneDunlinLoadsIntoAnother)
{
    sim->setDistinctParameters (3);
    ASSERT_TRUE (connectAndSync());
    const auto first = sim->getParameters();
    const auto project = ProjectFile::create (dunlin());

    // The first controller goes, a second one with other settings comes.
    sim.reset();
    ASSERT_TRUE (tickHubUntil ([&] { return hub->getCurrentDevice() == nullptr; }));

    sim = std::make_unique<SimDunlin> (folder.get());
    traffic.watch (*hub); // another controller: the counts start afresh
    sim->setDistinctParameters (60);
    ASSERT_TRUE (connectAndSync());
    ASSERT_NE (sim->getParameters(), first);

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "a.dunlin", dunlin().getName(), tree).wasOk());
    ASSERT_TRUE (dunlin().setDeviceValues (&tree));
    dunlin().updateDevice();
    EXPECT_EQ (dunlin().getStatus(), DEVICE_SYNCING);
    ASSERT_TRUE (pumpUntil ([&] { return dunlin().isUpdated() && dunlin().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    for (auto [id, value] : sim->getParameters())
        if (! isDisplayOnly (id))
            EXPECT_EQ ((int) value, (int) first.at (id)) << std::hex << (int) id;

    for (auto id : sim->getWrittenIds())
        EXPECT_FALSE (isDisplayOnly (id)) << std::hex << (int) id;
}

TEST_F (DunlinSimulatorTest, BadMessagesFromTheControllerChangeNothing)
{
    sim->setDistinctParameters (8);
    ASSERT_TRUE (connectAndSync());
    letShownValuesGoBack(); // none of them arrives after the record is cleared
    const auto before = pageValues();
    sim->clearReceived();

    const std::vector<std::vector<uint8_t>> bodies {
        { 0x10, 5, 6 },         // a value with a byte too many
        { 0x46 },               // a parameter without its value
        { 0x5E, 1 },            // no such parameter
        { 0x41, 0x11, 0x22 },   // a monitor report too short to hold its levels
        std::vector<uint8_t> (300, 0x7F), // an endless report of an unknown command
        { 0x00, 1, 2 },         // a product reply of the wrong length
    };

    for (const auto& body : bodies)
        ASSERT_TRUE (sim->send (SimDunlin::makeMessage (body[0], std::vector<uint8_t> (body.begin() + 1, body.end()))));

    std::vector<uint8_t> longReport (60, 0x7F);
    ASSERT_TRUE (sim->send (SimDunlin::makeMessage (0x41, longReport)));

    const uint8_t otherModel[] = { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x10, 0x09, 0xF7 };
    ASSERT_TRUE (sim->sendRaw (otherModel, sizeof (otherModel)));

    // All of them read and handed to the page, its queued notifications run, and what they sent arrived.
    settleTraffic();
    EXPECT_TRUE (handlePostedMessages());
    settleTraffic();
    EXPECT_EQ (pageValues(), before);
    EXPECT_EQ (dunlin().getStatus(), DEVICE_READY);
    EXPECT_EQ (sim->getNumReceived(), 0);
}

//==============================================================================
class DunlinFirmwareUploadTest : public DunlinSimFixture
{
protected:
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data;
        juce::Random random (size);
        for (int i = 0; i < size; ++i)
            data.append (std::vector<char> { (char) random.nextInt (256) }.data(), 1);

        auto file = folder / ("firmware-" + juce::String (size) + ".bin");
        if (size == 0)
            file.create();
        else
            file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    /** A Dunlin in its bootloader, found and settled on the bootloader page. */
    bool connectInBootloader()
    {
        sim->setMode (SimDunlin::Mode::bootloader);
        hub->tick();
        if (! pumpUntil ([&] { return dunlin().getStatus() == DEVICE_IN_BOOTLOADER; }))
            return false;
        return tickHubUntil ([&] { return dunlin().getStatus() == DEVICE_READY; });
    }

    /** Ticks the hub until the upload has ended one way or the other. */
    void runUploadToItsEnd()
    {
        // The upload's own jobs keep their time on the wall clock: a generous budget, not a count of ticks.
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            const auto status = dunlin().getStatus();
            if (prompted ("Device Update Result") || prompted ("Cannot Update Firmware"))
                return;

            if (status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED)
                hub->tick();
            else // settled first: the hub counts time without an answer only when none is on its way
                tickHub (1);
        }
    }

    bool firmwareThreadRunning()
    {
        auto* thread = imp().getFirmwareThread();
        return thread != nullptr && thread->isThreadRunning();
    }
};

TEST_F (DunlinFirmwareUploadTest, UploadsReassembleIntoTheFile)
{
    for (int size : { 112, 113, 200, 224, 336 })
    {
        SCOPED_TRACE (size);
        TearDown();
        SetUp();

        const auto file = makeFirmware (size);
        ASSERT_TRUE (connectInBootloader());

        dunlin().updateDeviceFirmwareFromFile (file.getFullPathName());
        runUploadToItsEnd();

        EXPECT_TRUE (prompted ("Device Update Result"));
        EXPECT_FALSE (prompted ("Cannot Update Firmware"));
        ASSERT_TRUE (sim->isUploadComplete());

        const int messages = size <= 112 ? 2 : 3;
        EXPECT_EQ (sim->getNumFirmwareMessages(), messages);

        juce::MemoryBlock content;
        file.loadFileAsData (content);
        const auto uploaded = sim->getUploadedFirmware();
        ASSERT_EQ (uploaded.size(), (size_t) (112 * messages));
        EXPECT_TRUE (std::equal (uploaded.begin(), uploaded.begin() + size, static_cast<const uint8_t*> (content.getData())));
        EXPECT_TRUE (std::all_of (uploaded.begin() + size, uploaded.end(), [] (auto b) { return b == 0; }));

        // After the report the hub asks the restarted controller for its version again.
        EXPECT_EQ (dunlin().getStatus(), DEVICE_SETUP);
    }
}

TEST_F (DunlinFirmwareUploadTest, AControllerInItsApplicationIsTakenToItsBootloaderFirst)
{
    const auto file = makeFirmware (250);
    updates.file = file.getFullPathName();
    ASSERT_TRUE (connectAndSync());

    dunlin().updateDeviceFirmwareFromFile (file.getFullPathName());
    runUploadToItsEnd();

    // The first chunk went unanswered; the bootloader request followed, then the hub fetched the file again.
    EXPECT_EQ (updates.downloads, 1);
    EXPECT_TRUE (prompted ("Device Update Result"));
    ASSERT_TRUE (sim->isUploadComplete());
    EXPECT_EQ (sim->getNumFirmwareMessages(), 3);

    int enterRequests = 0;
    for (auto& m : sim->getReceived())
        enterRequests += m.isSysEx() && m.getSysExDataSize() == 6 && m.getSysExData()[5] == 0x77 ? 1 : 0;
    EXPECT_EQ (enterRequests, 1);
}

TEST_F (DunlinFirmwareUploadTest, FailuresEndInAClearMessageNeverInUpToDate)
{
    struct Case
    {
        const char* label;
        std::function<void (SimDunlin&)> arrange;
        juce::String path; // empty: a good file
    };

    const auto missing = (folder / "nowhere").getChildFile ("firmware.bin").getFullPathName();

    const Case cases[] = {
        { "the first chunk refused", [] (SimDunlin& s) { s.setBehaviourAt (0x01, 1, SimController::Behaviour::refusing); }, {} },
        { "a later chunk refused", [] (SimDunlin& s) { s.setBehaviourAt (0x02, 1, SimController::Behaviour::refusing); }, {} },
        { "the end refused", [] (SimDunlin& s) { s.setBehaviourAt (0x03, 1, SimController::Behaviour::refusing); }, {} },
        { "stops answering mid-upload", [] (SimDunlin& s) { s.setBehaviourAt (0x02, 2, SimController::Behaviour::silent); }, {} },
        { "a missing file", [] (SimDunlin&) {}, missing },
        { "a folder instead of a file", [] (SimDunlin&) {}, folder.get().getFullPathName() },
        { "an empty file", [] (SimDunlin&) {}, (folder / "empty.bin").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        TearDown();
        SetUp();

        const auto good = makeFirmware (400);
        (folder / "empty.bin").create();
        ASSERT_TRUE (connectInBootloader());
        c.arrange (*sim);

        dunlin().updateDeviceFirmwareFromFile (c.path.isNotEmpty() ? c.path : good.getFullPathName());
        runUploadToItsEnd();

        EXPECT_TRUE (prompted ("Cannot Update Firmware"));
        EXPECT_FALSE (prompted ("Device Update Result"));
        EXPECT_FALSE (sim->isUploadComplete());
        EXPECT_EQ (dunlin().getStatus(), DEVICE_READY);
        EXPECT_TRUE (pumpUntil ([&] { return ! firmwareThreadRunning(); }, 60000)) << "the upload thread ended";

        if (c.path.isNotEmpty())
            EXPECT_EQ (sim->getNumFirmwareMessages(), 0);
    }
}

TEST_F (DunlinFirmwareUploadTest, AControllerUnpluggedMidUploadIsDroppedWithoutReportingSuccess)
{
    const auto file = makeFirmware (400);
    ASSERT_TRUE (connectInBootloader());
    sim->unplugAt (0x02, 2);

    dunlin().updateDeviceFirmwareFromFile (file.getFullPathName());
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->isPlugged(); }));
    EXPECT_TRUE (tickHubUntil ([&] { return hub->getCurrentDevice() == nullptr && ! firmwareThreadRunning()
                                            && dunlin().getStatus() == DEVICE_INIT; }))
        << story();

    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_FALSE (prompted ("Device Update Result"));
    EXPECT_FALSE (firmwareThreadRunning());
    EXPECT_EQ (dunlin().getStatus(), DEVICE_INIT);
}

TEST_F (DunlinFirmwareUploadTest, AResumedUpgradeUploadsTheFileThePersonPicked)
{
    const auto picked = makeFirmware (250);
    const auto offered = makeFirmware (300); // what the update service would hand over instead
    updates.file = offered.getFullPathName();
    ASSERT_TRUE (connectAndSync());

    // Device > Firmware Upgrade: the controller restarts into its bootloader on the way.
    hub->upgradeFirmwareFromFile (picked);
    runUploadToItsEnd();

    EXPECT_EQ (updates.downloads, 0);
    EXPECT_TRUE (prompted ("Device Update Result"));
    ASSERT_TRUE (sim->isUploadComplete());

    juce::MemoryBlock content;
    picked.loadFileAsData (content);
    const auto uploaded = sim->getUploadedFirmware();
    ASSERT_GE (uploaded.size(), content.getSize());
    EXPECT_TRUE (std::equal (uploaded.begin(), uploaded.begin() + (long) content.getSize(),
                             static_cast<const uint8_t*> (content.getData())));
    EXPECT_TRUE (std::all_of (uploaded.begin() + (long) content.getSize(), uploaded.end(), [] (auto b) { return b == 0; }));
}
