/*
 * Runs the hub, the device and its worker threads against a simulated controller, through
 * connecting, syncing, reconnecting, loading a project and uploading firmware. The typed tests run
 * once per model, with the differences taken from the model's traits; the last two classes cover
 * what only one model does. Worker threads and simulator run on their own time while the test
 * steps the hub, so each test waits for a condition or lets the traffic settle before it compares.
 * Most checks set what the controller holds and received against what the page shows.
 */
#include "CompactSimFixture.h"

using namespace Solvane;

using ModelsUnderTest = ::testing::Types<PetrelUnderTest, GannetUnderTest>;

template <typename Model>
class CompactSimulatorTest : public CompactSimFixture<Model>
{
};

// Every typed test below runs for both models. Members of the fixture need this-> in them, because
// the base class depends on the template parameter.
TYPED_TEST_SUITE (CompactSimulatorTest, ModelsUnderTest);

TYPED_TEST (CompactSimulatorTest, ConnectingReadsTheWholeSetupInSyncOrderAndShowsIt)
{
    this->sim->setFirmwareVersion ({ 1, 0, 0 });
    // Different values for the parameters make a value shown under the wrong command visible.
    this->sim->setDistinctParameters (5);

    ASSERT_TRUE (this->connectAndSync());

    EXPECT_EQ (this->hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_EQ (this->hub->getShownPage(), &this->page());
    EXPECT_EQ (this->device().getGlobalStatus(), DEVICE_MODE_APPLICATION);

    // The hub's product request comes first, then the status request that opens the sync, then one
    // request per sync code. The comparison is by order, so a request repeated or swapped fails it
    // too.
    std::vector<int> expected { 0x00, 0x74 };
    expected.insert (expected.end(), TypeParam::syncCodes().begin(), TypeParam::syncCodes().end());
    EXPECT_EQ (this->receivedRequests(), expected);
    EXPECT_EQ (this->pageValues(), this->sim->getParameters());

    // Gives a write that was posted late time to arrive, since the checks below are about writes
    // that must not exist.
    pumpMessages (50);
    // A model that echoes may write back values it has just shown, but never those of display-only
    // parameters.
    for (auto id : this->sim->getWrittenIds())
        EXPECT_FALSE (this->isDisplayOnly (id)) << std::hex << (int) id;

    if (! TypeParam::echoesControllerValues)
        EXPECT_TRUE (this->sim->getWrittenIds().empty()) << "shown values are not echoed";
}

TYPED_TEST (CompactSimulatorTest, DeviceSyncReadsTheControllerAgain)
{
    this->sim->setDistinctParameters (1);
    ASSERT_TRUE (this->connectAndSync());

    this->sim->setDistinctParameters (40);
    // Guards the test itself: if the page already matched the new values, a sync that read nothing
    // would pass.
    ASSERT_NE (this->pageValues(), this->sim->getParameters());

    this->device().sync();
    this->device().sync(); // a second Sync while one runs starts nothing
    ASSERT_TRUE (this->waitUntilSynced());
    EXPECT_EQ (this->pageValues(), this->sim->getParameters());
    // One product request, then two whole syncs, each with a status request and all the codes. A
    // third sync started by the second call would add another full set.
    EXPECT_EQ (this->receivedRequests().size(), 1 + 2 * (1 + TypeParam::syncCodes().size()));
}

TYPED_TEST (CompactSimulatorTest, AReconnectedControllerKeepsItsSettings)
{
    this->sim->setDistinctParameters (3);
    ASSERT_TRUE (this->connectAndSync());
    this->settleAll(); // nothing of the first connection comes after the unplug

    // The controller goes and comes back with other settings, made on the controller itself.
    this->sim->unplug();
    // The hub notices the missing controller only when it is ticked.
    this->tickHub (1);
    ASSERT_EQ (this->hub->getCurrentDevice(), nullptr);

    this->sim->setDistinctParameters (50);
    // A copy taken before the controller returns, so that anything written to the simulator later
    // shows up as a difference.
    const auto onController = this->sim->getParameters();
    this->sim->clearReceived();
    this->sim->clearWrittenIds();
    ASSERT_TRUE (this->sim->replug());
    ASSERT_TRUE (this->connectAndSync());
    this->settleAll(); // whatever the page sent back has arrived

    // The page's defaults and old values never reached it: the sync read its own.
    EXPECT_EQ (this->sim->getParameters(), onController);
    EXPECT_EQ (this->pageValues(), onController);

    for (auto id : this->sim->getWrittenIds())
        EXPECT_EQ (this->sim->getParameter (id), onController.at (id)) << "only what it holds came back";

    if (! TypeParam::echoesControllerValues)
        EXPECT_TRUE (this->sim->getWrittenIds().empty()) << "nothing at all was written";
}

TYPED_TEST (CompactSimulatorTest, AProjectSavedFromOneControllerLoadsIntoAnother)
{
    this->sim->setDistinctParameters (3);
    ASSERT_TRUE (this->connectAndSync());
    const auto first = this->sim->getParameters();
    // Taken while the first controller's values are on the page; they must outlive that controller
    // as text alone.
    const auto project = ProjectFile::create (this->device());

    // Destroyed before the next one is made. Assigning straight over it would construct the new
    // simulator while the old one was still there in the same folder.
    this->sim.reset();
    this->tickHub (1);
    ASSERT_EQ (this->hub->getCurrentDevice(), nullptr);

    this->sim = std::make_unique<typename TypeParam::Sim> (this->folder.get());
    this->traffic.watch (*this->hub); // another controller: the counts start afresh
    this->sim->setDistinctParameters (60);
    ASSERT_TRUE (this->connectAndSync());
    // Makes sure the load has something to change, or the comparison below would prove nothing.
    ASSERT_NE (this->sim->getParameters(), first);

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, TypeParam::fileName, this->device().getName(), tree).wasOk());
    // This only hands the values to the device; updateDevice() then starts the job that sends
    // them.
    ASSERT_TRUE (this->device().setDeviceValues (&tree));
    this->device().updateDevice();
    ASSERT_TRUE (pumpUntil ([&] { return this->device().isUpdated() && this->device().getStatus() == DEVICE_READY; }, 60000));
    this->settleAll(); // the job ends with its last write sent: the controller takes it after

    // Display-only parameters are left out, as the project never writes them and they keep the
    // second controller's values. The casts to int make a failure print numbers instead of
    // characters.
    for (auto [id, value] : this->sim->getParameters())
        if (! this->isDisplayOnly (id))
            EXPECT_EQ ((int) value, (int) first.at (id)) << std::hex << (int) id;

    for (auto id : this->sim->getWrittenIds())
        EXPECT_FALSE (this->isDisplayOnly (id)) << std::hex << (int) id;
}

TYPED_TEST (CompactSimulatorTest, AControllerThatStopsAnsweringEndsTheSyncWithReconnect)
{
    // The product request is still answered, so the device is found; the silence begins with the
    // first status request.
    this->sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    this->hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return this->device().getStatus() == WAITING_DEVICE_ANSWER; }));

    // The hub has to be ticked here, since it is the hub that counts the time without an answer
    // and gives up.
    EXPECT_TRUE (this->tickHubUntil ([&] { return this->device().getStatus() == DEVICE_RECONNECT; }, 60000)) << this->story();
    // The simulator reads on its own thread: under load the last requests reach it after the hub gave up.
    EXPECT_TRUE (pumpUntil ([&] { return this->receivedRequests().size() >= 4; }));
    // The status request goes out three times in all, and no parameter is asked for after that.
    EXPECT_EQ (this->receivedRequests(), (std::vector<int> { 0x00, 0x74, 0x74, 0x74 }));
    EXPECT_FALSE (this->device().isSynced());
}

TYPED_TEST (CompactSimulatorTest, ABootloaderAnswerEndsTheSyncAndShowsTheBootloaderPage)
{
    this->sim->setMode (SimCompactController::Mode::bootloader);
    this->hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return this->device().getStatus() == DEVICE_IN_BOOTLOADER; }));
    EXPECT_FALSE (this->device().isSynced());
    EXPECT_EQ (this->device().getGlobalStatus(), DEVICE_MODE_BOOTLOADER);

    // The sync stops at the bootloader status, and the hub's next ticks turn that into a ready
    // device with the bootloader page flagged.
    this->tickHub (2);
    EXPECT_EQ (this->device().getStatus(), DEVICE_READY);
    EXPECT_TRUE (this->hub->isBootLoaderPageFlagSet());
}

TYPED_TEST (CompactSimulatorTest, BadMessagesFromTheControllerChangeNothing)
{
    this->sim->setDistinctParameters (8);
    ASSERT_TRUE (this->connectAndSync());
    // Whatever the sync still had under way must arrive before the record is cleared, or it would
    // be counted as a reply to the bad messages.
    this->settleAll();
    const auto before = this->pageValues();
    this->sim->clearReceived();

    const std::vector<std::vector<uint8_t>> bodies {
        { 0x10, 5, 6 },                    // a value with a byte too many
        { 0x5E, 1 },                       // no such parameter
        { 0x21, 0x11, 0x22 },              // a report too short to hold anything
        std::vector<uint8_t> (300, 0x7F),  // an endless message of an unknown command
        { 0x00, 1, 2 },                    // a product reply of the wrong length
    };

    // The first byte of a body is the command and the rest its payload; the simulator puts its own
    // model's header before them.
    for (const auto& body : bodies)
        ASSERT_TRUE (this->sim->send (this->sim->makeModelMessage (body[0], std::vector<uint8_t> (body.begin() + 1, body.end()))));

    // Written out with its F0 and F7 because makeModelMessage() would give it the right model's
    // header, and the point is a wrong one.
    const uint8_t otherModel[] = { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 0x09, 0xF7 };
    ASSERT_TRUE (this->sim->sendRaw (otherModel, sizeof (otherModel)));

    this->settleAll(); // every message has reached the device, and what it made of them has run
    EXPECT_EQ (this->pageValues(), before);
    EXPECT_EQ (this->device().getStatus(), DEVICE_READY);
    // None of the bad messages may draw a reply either, not even a repeated request.
    EXPECT_EQ (this->sim->getNumReceived(), 0);
}

//==============================================================================
template <typename Model>
class CompactFirmwareUploadTest : public CompactSimFixture<Model>
{
protected:
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data;
        // Seeding with the size makes the content the same on every run, so a failure can be
        // repeated.
        juce::Random random (size);
        for (int i = 0; i < size; ++i)
            data.append (std::vector<char> { (char) random.nextInt (256) }.data(), 1);

        auto file = this->folder / ("firmware-" + juce::String (size) + ".bin");
        if (size == 0)
            file.create();
        else
            file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    /** A controller in its bootloader, found and settled on the bootloader page. */
    bool connectInBootloader()
    {
        this->sim->setMode (SimCompactController::Mode::bootloader);
        this->hub->tick();
        if (! pumpUntil ([&] { return this->device().getStatus() == DEVICE_IN_BOOTLOADER; }))
            return false;
        this->tickHub (2);
        return this->device().getStatus() == DEVICE_READY;
    }

    /** Ticks the hub until the upload has ended one way or the other. */
    void runUploadToItsEnd()
    {
        // The upload's own jobs keep their time on the wall clock: a generous budget, not a count of ticks.
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            // When the time budget runs out the loop just returns; the callers then fail on the
            // prompt they expect.
            const auto status = this->device().getStatus();
            if (this->prompted ("Device Update Result") || this->prompted ("Cannot Update Firmware"))
                return;

            // Once the upload has its result, the hub only needs a tick to act on it, so there is
            // no traffic to wait for.
            if (status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED)
                this->hub->tick();
            else // settled first: the hub counts time without an answer only when none is on its way
                this->tickHub (1);
        }
    }

    bool firmwareThreadRunning()
    {
        auto* thread = this->imp().getFirmwareThread();
        // No thread object at all counts as not running.
        return thread != nullptr && thread->isThreadRunning();
    }
};

TYPED_TEST_SUITE (CompactFirmwareUploadTest, ModelsUnderTest);

TYPED_TEST (CompactFirmwareUploadTest, UploadsReassembleIntoTheFile)
{
    constexpr int chunk = TypeParam::firmwareChunk;

    // With a chunk of 56 the sizes are 56, 57 and 120: exactly one chunk, one byte more, and two
    // chunks with a remainder.
    for (int size : { chunk, chunk + 1, 2 * chunk + 8 })
    {
        SCOPED_TRACE (size);
        // Each size gets a fresh controller and hub. The order matters: the set-up made by the
        // test framework is torn down first, and the last one made here is left for the framework
        // to tear down.
        this->TearDown();
        this->SetUp();

        const auto file = this->makeFirmware (size);
        ASSERT_TRUE (this->connectInBootloader());

        this->device().updateDeviceFirmwareFromFile (file.getFullPathName());
        this->runUploadToItsEnd();

        EXPECT_TRUE (this->prompted ("Device Update Result"));
        EXPECT_FALSE (this->prompted ("Cannot Update Firmware"));
        ASSERT_TRUE (this->sim->isUploadComplete());

        // Even a file of exactly one chunk takes two messages. For 57 bytes there are three, 168
        // bytes in all: the 57 of the file and 111 zeros.
        const int messages = size <= chunk ? 2 : 3;
        EXPECT_EQ (this->sim->getNumFirmwareMessages(), messages);

        juce::MemoryBlock content;
        file.loadFileAsData (content);
        const auto uploaded = this->sim->getUploadedFirmware();
        // Must stop the test on failure, because the comparisons below step through the uploaded
        // bytes by the file's size.
        ASSERT_EQ (uploaded.size(), (size_t) (chunk * messages));
        EXPECT_TRUE (std::equal (uploaded.begin(), uploaded.begin() + size, static_cast<const uint8_t*> (content.getData())));
        EXPECT_TRUE (std::all_of (uploaded.begin() + size, uploaded.end(), [] (auto b) { return b == 0; }));
        EXPECT_EQ (this->device().getStatus(), DEVICE_SETUP);
    }
}

TYPED_TEST (CompactFirmwareUploadTest, AControllerInItsApplicationIsTakenToItsBootloaderFirst)
{
    const auto file = this->makeFirmware (150);
    // The update service is given the same file, and the test expects it to be fetched from there
    // exactly once.
    this->updates.file = file.getFullPathName();
    ASSERT_TRUE (this->connectAndSync());

    this->device().updateDeviceFirmwareFromFile (file.getFullPathName());
    this->runUploadToItsEnd();

    EXPECT_EQ (this->updates.downloads, 1);
    EXPECT_TRUE (this->prompted ("Device Update Result"));
    ASSERT_TRUE (this->sim->isUploadComplete());
    // 150 / 56 + 1 = 3 messages, carrying 56, 56 and 38 bytes of the file.
    EXPECT_EQ (this->sim->getNumFirmwareMessages(), 150 / TypeParam::firmwareChunk + 1);
}

TYPED_TEST (CompactFirmwareUploadTest, FailuresEndInAClearMessageNeverInUpToDate)
{
    struct Case
    {
        const char* label;
        // Applied to the new simulator of each round, after it has connected and before the upload
        // starts.
        std::function<void (SimCompactController&)> arrange;
        juce::String path; // empty: a good file
    };

    const auto missing = (this->folder / "nowhere").getChildFile ("firmware.bin").getFullPathName();

    const Case cases[] = {
        { "the first block refused", [] (SimCompactController& s) { s.setBehaviourAt (0x01, 1, SimController::Behaviour::refusing); }, {} },
        { "a later block refused", [] (SimCompactController& s) { s.setBehaviourAt (0x02, 1, SimController::Behaviour::refusing); }, {} },
        { "the end refused", [] (SimCompactController& s) { s.setBehaviourAt (0x03, 1, SimController::Behaviour::refusing); }, {} },
        { "stops answering mid-upload", [] (SimCompactController& s) { s.setBehaviourAt (0x02, 2, SimController::Behaviour::silent); }, {} },
        { "a missing file", [] (SimCompactController&) {}, missing },
        { "a folder instead of a file", [] (SimCompactController&) {}, this->folder.get().getFullPathName() },
        { "an empty file", [] (SimCompactController&) {}, (this->folder / "empty.bin").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        this->TearDown();
        this->SetUp();

        // 200 bytes need at least four messages. With the first and the end having commands of
        // their own, that leaves a second 0x02 for the case that falls silent there.
        const auto good = this->makeFirmware (200);
        (this->folder / "empty.bin").create();
        ASSERT_TRUE (this->connectInBootloader());
        c.arrange (*this->sim);

        this->device().updateDeviceFirmwareFromFile (c.path.isNotEmpty() ? c.path : good.getFullPathName());
        this->runUploadToItsEnd();

        EXPECT_TRUE (this->prompted ("Cannot Update Firmware"));
        EXPECT_FALSE (this->prompted ("Device Update Result"));
        EXPECT_FALSE (this->sim->isUploadComplete());
        EXPECT_EQ (this->device().getStatus(), DEVICE_READY);
        // The message can come up before the thread has finished, so its end is waited for rather
        // than checked at once.
        EXPECT_TRUE (pumpUntil ([&] { return ! this->firmwareThreadRunning(); }, 60000)) << "the upload thread ended";

        // A file that cannot be used must be turned down before the first block is sent.
        if (c.path.isNotEmpty())
            EXPECT_EQ (this->sim->getNumFirmwareMessages(), 0);
    }
}

//==============================================================================
class PetrelSimulatorTest : public CompactSimFixture<PetrelUnderTest>
{
};

TEST_F (PetrelSimulatorTest, LiveReportsAreShownAndNeverWrittenBack)
{
    ASSERT_TRUE (connectAndSync());
    settleAll();
    sim->clearReceived();

    SimPetrel::MonitorReport report;
    // The quantized and the first sequencer level have 16 bits, the second sequencer level only 8.
    // So 0xFFFF shows as 10 volts, 0x8000 as 5 and 0x7F as 4.98; the level not set here must show
    // 0.
    report.quantizedA = 0xFFFF;
    report.sequencerA = 0x8000;
    report.sequencerB = 0x7F;
    ASSERT_TRUE (sim->sendMonitorReport (report));
    // The simulator counts channels from 0 and JUCE from 1, so channel 4 here is channel 5 on the
    // keyboard below.
    ASSERT_TRUE (sim->sendKeybedNote (true, 4, 62));

    using E = PetrelDevSetV010000Types::PetrelDevSetV010000ElemType;
    auto& panel = page().getPanel();
    ASSERT_TRUE (pumpUntil ([&] { return panel.keyboardState.isNoteOn (5, 62) && panel.getSlider (E::elemQuantizedOutA)->getValue() > 9.9; }));
    settleAll(); // both messages have been taken, and anything sent back has arrived

    EXPECT_NEAR (panel.getSlider (E::elemQuantizedOutB)->getValue(), 0.0, 0.001);
    EXPECT_NEAR (panel.getSlider (E::elemSequencerOutA)->getValue(), 5.0, 0.001);
    EXPECT_NEAR (panel.getSlider (E::elemSequencerOutB)->getValue(), 4.98, 0.001);
    EXPECT_EQ (sim->getNumReceived(), 0) << "nothing goes back to the controller";

    ASSERT_TRUE (sim->sendKeybedNote (false, 4, 62));
    EXPECT_TRUE (pumpUntil ([&] { return ! panel.keyboardState.isNoteOn (5, 62); }));
}

//==============================================================================
class GannetSimulatorTest : public CompactSimFixture<GannetUnderTest>
{
};

TEST_F (GannetSimulatorTest, EditsOnThePageReachTheController)
{
    ASSERT_TRUE (connectAndSync());
    settleAll();

    using E = GannetDevSetV010000Types::GannetDevSetV010000ElemType;
    auto& panel = page().getPanel();
    // In the order of their commands: 0x10, 0x1F, 0x29 and 0x2A. The offsets pick the third right
    // encoder and the eighth fader.
    const std::pair<int, int> edits[] = { { E::elemTopEncoder1, 64 }, { E::elemRightEncoder1 + 2, 11 },
                                          { E::elemFader1 + 7, 100 }, { E::elemTouchSlider, 127 } };

    // Synchronous notification runs the listeners inside setValue(), so the edits are handled one
    // by one in this order.
    for (auto [element, value] : edits)
        panel.getSlider (element)->setValue (value, juce::sendNotificationSync);

    // The touch slider is edited last, so its value arriving means that the others have arrived
    // before it.
    ASSERT_TRUE (pumpUntil ([&] { return sim->getParameter (0x2A) == 127; }));
    EXPECT_EQ (sim->getParameter (0x10), 64);
    EXPECT_EQ (sim->getParameter (0x1F), 11);
    EXPECT_EQ (sim->getParameter (0x29), 100);
    // The list is not cleared after the sync, so this also shows that the sync wrote nothing and
    // that each edit was written just once.
    EXPECT_EQ (sim->getWrittenIds(), (std::vector<uint8_t> { 0x10, 0x1F, 0x29, 0x2A }));
}
