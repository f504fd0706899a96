#include "ErmineFixture.h"
#include "SimErmine.h"
#include "../sequencer/SequencerSimFixture.h"
#include "ermine/ErmineDescriptor.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "project/ProjectFile.h"
#include "update/UpdateService.h"

using namespace Solvane;

namespace
{
class NoUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback callback, const juce::String&, const juce::String&, const juce::String&, bool) override
    {
        juce::MessageManager::callAsync ([callback] { callback (1, {}); });
    }
    void checkForNewApplicationVersion (bool) override {}
};

// The settings sync list as the protocol lists it.
const std::vector<int> settingsOrder { 0x51, 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19,
                                       0x29, 0x2A, 0x78, 0x25, 0x20, 0x23, 0x22, 0x24, 0x2B, 0x27, 0x21, 0x26, 0x47, 0x46,
                                       0x4C, 0x4A, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57,
                                       0x7A, 0x5D, 0x7B, 0x7C, 0x5F, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35 };

constexpr int ermineIndex = 7;
constexpr int ermineBootloaderIndex = 8;
} // namespace

class ErmineSimulatorTest : public SequencerSimFixture<SimErmine, NoUpdateService, ErmineDevice, ErmineDeviceImpV010800, ErmineBootloaderDevice>
{
protected:
    ErmineSimulatorTest() : SequencerSimFixture (ermineIndex, ermineBootloaderIndex) {}

    void TearDown() override
    {
        SequencerSimFixture::TearDown();
        Ermine::Firmware::FileLocation.clear();
    }

    /** The hub ticks at the application's pace, each tick once nothing is on its way, so a request is
        given up only when no answer is coming; a loaded machine only makes the sync take longer. */
    bool connectAndSync()
    {
        hub->tick();
        return pumpSettledUntil ([this] { return device().isSynced() && device().getStatus() == DEVICE_READY; }, 180000, true);
    }

    /** Settled ticks, each once the job has had its pass with all that arrived: only time in which nothing moved counts. */
    bool waitUntil (std::function<bool()> done, int timeoutMs = 60000)
    {
        return tickHubUntil (done, timeoutMs);
    }

    /** Request forms the controller received: command and the bytes that name what is asked. */
    std::vector<std::vector<int>> receivedRequests()
    {
        std::vector<std::vector<int>> requests;
        for (auto& m : sim->getReceived())
        {
            if (! m.isSysEx())
                continue;
            const auto* b = m.getSysExData();
            const int size = m.getSysExDataSize();
            const int command = b[7];
            const bool request = size == 8 || (command >= 0x59 && command <= 0x5C && size == 10) || (command == 0x5E && size == 11)
                                 || (command == 0x6F && size == 9) || (command == 0x71 && size == 10);
            if (request)
                requests.push_back (std::vector<int> (b + 7, b + size));
        }
        return requests;
    }

    std::map<uint8_t, uint8_t> syncedSimSettings()
    {
        auto all = sim->getParameters();
        all.erase (0x2C);
        all.erase (0x67);
        all.erase (0x7E);
        return all;
    }

    std::map<uint8_t, uint8_t> pageSettings()
    {
        std::map<uint8_t, uint8_t> values;
        for (int c : settingsOrder)
            values[(uint8_t) c] = imp().getSettingsPage().getGuiElemMidiValue (c);
        return values;
    }
};

TEST_F (ErmineSimulatorTest, ConnectingReadsSettingsKnobsAndPresetsInOrderButNoSequence)
{
    sim->setDistinctErmineSetup (4);
    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010801);
    EXPECT_EQ (device().getGlobalStatus(), DEVICE_MODE_APPLICATION);

    std::vector<std::vector<int>> expected { { 0x00 }, { 0x74 } };
    for (int c : settingsOrder)
        expected.push_back ({ c });
    for (int i = 0; i < 64; ++i)
        expected.push_back ({ 0x59 + i / 16, i % 2, (i % 16) / 2 });
    for (int i = 0; i < 144; ++i)
        expected.push_back ({ 0x5E, i / 16 != 0 ? 1 : 0, i / 16 != 0 ? i / 16 : 1, i % 16 + 1 });

    auto requests = receivedRequests();
    ASSERT_GE (requests.size(), expected.size());
    EXPECT_EQ (std::vector<std::vector<int>> (requests.begin(), requests.begin() + (long) expected.size()), expected)
        << "264 requests after the product request, and no sequence";
    EXPECT_EQ (expected.size(), 1u + 264u);

    EXPECT_EQ (pageSettings(), syncedSimSettings());
    auto& page = imp().getSettingsPage();
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 8; ++k)
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ (page.knobValues[(size_t) (32 * b + 4 * k + p)], sim->getBankKnob (b, k, p));
    for (int r = 0; r < 9; ++r)
        for (int c = 1; c <= 16; ++c)
            EXPECT_EQ (page.channelPresets[(size_t) (16 * r + c - 1)], sim->getPreset (r, c));
}

TEST_F (ErmineSimulatorTest, AControllerInItsBootloaderEndsTheSync)
{
    sim->setMode (SimCompactController::Mode::bootloader);
    hub->tick();
    ASSERT_TRUE (waitUntil ([&] { return device().getGlobalStatus() == DEVICE_MODE_BOOTLOADER; }));
    EXPECT_FALSE (device().isSynced());
    EXPECT_EQ (receivedRequests(), (std::vector<std::vector<int>> { { 0x00 }, { 0x74 } }));
}

TEST_F (ErmineSimulatorTest, ASilentControllerEndsInReconnect)
{
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_RECONNECT; }, 30000));

    int statusRequests = 0;
    for (auto& r : receivedRequests())
        statusRequests += r == std::vector<int> { 0x74 } ? 1 : 0;
    EXPECT_GE (statusRequests, 3);
    EXPECT_FALSE (device().isSynced());
}

TEST_F (ErmineSimulatorTest, AnUnansweredSettingIsCountedAndSaid)
{
    // The last preset request stays unanswered, and its re-sends too.
    sim->setBehaviourAt (0x5E, 144, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (waitUntil ([&] { return ScriptedPrompts::current().wasShown ("Sync Incomplete"); }, 30000));
    EXPECT_FALSE (device().isSynced());
    EXPECT_EQ (device().getStatus(), DEVICE_READY);
}

TEST_F (ErmineSimulatorTest, FetchingASequenceReadsItsHeaderAndEachStep)
{
    sim->setDistinctErmineSetup (6);
    ASSERT_TRUE (connectAndSync());
    auto s = sim->getSequence (2);
    s.length = 16;
    s.steps.clear();
    s.steps[3].notes = { { 60, 100, 3 }, { 64, 90, 3 } };
    s.steps[3].ratchet = 2;
    sim->setSequence (2, s);
    sim->clearReceived();

    imp().getSequencerPage().fetchSequence (2);
    ASSERT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_READY && imp().getSyncJob() != nullptr
                                         && imp().getSyncJob()->getStage() == SequencerSyncJob::Stage::finish; }));
    // What the fetch read is shown through the page's queued notifications.
    auto& page = imp().getSequencerPage();
    EXPECT_TRUE (pumpSettledUntil ([&] { return page.getGrid (2).getNumNotes() == 2 && (int) (double) page.getCurrentValue (0x6B, 2) == 16; },
                                   10000, false));

    std::vector<std::vector<int>> expected { { 0x6F, 2 } };
    for (int step = 0; step < 16; ++step)
        expected.push_back ({ 0x71, 2, step });
    EXPECT_EQ (receivedRequests(), expected);
    EXPECT_EQ (page.getGrid (2).getNumNotes(), 2);
    EXPECT_EQ ((int) (double) page.getCurrentValue (0x6B, 2), 16);
}

TEST_F (ErmineSimulatorTest, LoadingAProjectWritesSettingsTablesAndSequences)
{
    sim->setDistinctErmineSetup (7);
    ASSERT_TRUE (connectAndSync());
    imp().getSettingsPage().knobValues[40] = 77;
    imp().getSettingsPage().channelPresets[130] = 66;
    auto& page = imp().getSequencerPage();
    page.updateGuiElement (0x6B, 4, 1, juce::sendNotificationSync);
    ASSERT_TRUE (page.addNote (1, 127 - 62, 2.0f, 3, 0.8f, 100.0f / 127.0f, ferrocast::widgets::Standard));
    const auto project = ProjectFile::create (device());
    const auto firstSettings = syncedSimSettings();

    sim->setDistinctErmineSetup (11);
    sim->clearReceived();
    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "project.ermine", device().getName(), tree).wasOk());
    for (auto child : tree)
        child.removeProperty ("unread", nullptr); // as older versions wrote every sequence
    ASSERT_TRUE (device().setDeviceValues (&tree));
    device().updateDevice();
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    EXPECT_EQ (syncedSimSettings(), firstSettings);
    EXPECT_EQ (sim->getBankKnob (1, 2, 0), 77);
    EXPECT_EQ (sim->getPreset (8, 3), 66);
    const auto written = sim->getSequence (1);
    EXPECT_EQ (written.length, 4);
    ASSERT_EQ (written.steps.count (2), 1u);
    EXPECT_EQ (written.steps.at (2).notes.front().note, 62);
    EXPECT_EQ (written.steps.at (2).ratchet, 3);

    int erases = 0, headers = 0;
    for (auto& m : sim->getReceived())
    {
        erases += m.getSysExData()[7] == 0x73 ? 1 : 0;
        headers += m.getSysExData()[7] == 0x6F && m.getSysExDataSize() == 12 ? 1 : 0;
    }
    EXPECT_EQ (erases, 8);
    EXPECT_EQ (headers, 8);
}

TEST_F (ErmineSimulatorTest, SettingsEditsReachTheControllerAndRestoreResyncs)
{
    ASSERT_TRUE (connectAndSync());
    auto& page = imp().getSettingsPage();
    page.getCombo ("Program_CCBank")->setSelectedItemIndex (1, juce::sendNotificationSync);
    page.getCombo ("Program_Knob2Mode")->setSelectedItemIndex (1, juce::sendNotificationSync);
    page.getSlider ("Program_Knob2CC")->setValue (64, juce::sendNotificationSync);
    page.getSlider ("LED_Slider")->setValue (50, juce::sendNotificationSync);
    ASSERT_TRUE (waitUntil ([&] { return sim->getBankKnob (1, 5, 0) == 64 && sim->getParameter (0x57) == 50; }, 5000));

    sim->clearReceived();
    ScriptedPrompts::current().okAnswers = { true };
    page.setEnabled (true); // the hub enables the page it shows
    page.getButton ("Restore Settings")->triggerClick();
    ASSERT_TRUE (waitUntil ([&] { return sim->getNumReceived() > 10 && device().isSynced() && device().getStatus() == DEVICE_READY; }))
        << sim->getNumReceived() << " received, status " << (int) device().getStatus() << ", synced " << device().isSynced()
        << ", shown " << ScriptedPrompts::current().shown.size();
    EXPECT_EQ (bytesOf (sim->getReceived().front()), ermineWire ({ 0x76, 0x01 }));
}

TEST_F (ErmineSimulatorTest, AFirmwareUpdateAsksForTheBootloaderUntilTheControllerLeaves)
{
    ASSERT_TRUE (connectAndSync());
    sim->setRestartDelay (-1);
    sim->clearReceived();

    TempFolder files;
    const auto firmware = files / "ermine.bin";
    firmware.replaceWithData (std::vector<char> (1000, 'x').data(), 1000);
    device().updateDeviceFirmwareFromFile (firmware.getFullPathName());
    // Its leaving is the restart asked for, which the hub waits out: not an unplug that ends the upgrade unsaid.
    EXPECT_EQ (device().getStatus(), FIRMWARE_BOOLOADER_REQUESTED);
    EXPECT_EQ (Ermine::Firmware::FileLocation, firmware.getFullPathName());

    ASSERT_TRUE (waitUntil ([&] { return ! sim->isPlugged(); }, 5000));
    const auto received = sim->getReceived();
    ASSERT_FALSE (received.empty());
    EXPECT_EQ (bytesOf (received.front()), ermineWire ({ 0x77 }));
    device().stopFirmwareUpdate();
    EXPECT_EQ (imp().getBootloaderThread(), nullptr);
}

//==============================================================================
TEST_F (ErmineSimulatorTest, AnImportWritesOneEraseOneHeaderAndItsSteps)
{
    sim->setDistinctErmineSetup (5);
    ASSERT_TRUE (connectAndSync());
    auto third = sim->getSequence (2);
    third.length = 8;
    third.gate = 40;
    third.swing = 62;
    third.steps.clear();
    third.steps[3].notes = { { 60, 100, 3 }, { 64, 90, 2 } };
    third.steps[3].ratchet = 2;
    third.steps[6].notes = { { 48, 127, 3 } };
    third.steps[6].ratchet = 1;
    sim->setSequence (2, third);

    auto& page = imp().getSequencerPage();
    page.fetchSequence (2);
    ASSERT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_READY && page.getGrid (2).getNumNotes() == 3; }));

    TempFolder files;
    const auto file = files / "three.ermineseq";
    ScriptedPrompts::current().fileAnswers = { file };
    page.exportSequence (2);
    ASSERT_TRUE (file.existsAsFile());

    settleTraffic(); // nothing of the fetch arrives after the record is cleared
    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    page.importSequence (4);
    // The controller keeps a step's notes in the order the record lists them.
    const auto sameNotes = [] (SimMarten::Sequence a, SimMarten::Sequence b)
    {
        for (auto* s : { &a, &b })
            for (auto& [step, notes] : s->steps)
                std::sort (notes.notes.begin(), notes.notes.end(), [] (auto& x, auto& y) { return x.note < y.note; });
        return a == b;
    };
    ASSERT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_READY && sameNotes (sim->getSequence (4), third); }));
    settleTraffic(); // all the import wrote has arrived: any write too many is counted below

    // Sequence index 4 is erased once, gets its header once, then its eight steps in order.
    std::vector<std::vector<int>> erases, headers, steps;
    for (auto& m : sim->getReceived())
    {
        const auto* b = m.getSysExData();
        const std::vector<int> body (b + 7, b + m.getSysExDataSize());
        if (body[0] == 0x73)
            erases.push_back (body);
        else if (body[0] == 0x6F)
            headers.push_back (body);
        else if (body[0] == 0x71)
            steps.push_back ({ body[0], body[1], body[2] });
    }

    EXPECT_EQ (erases, (std::vector<std::vector<int>> { { 0x73, 0x04 } }));
    EXPECT_EQ (headers, (std::vector<std::vector<int>> { { 0x6F, 0x04, 0x08, 0x28, 0x3E } }));
    std::vector<std::vector<int>> expectedSteps;
    for (int step = 0; step < 8; ++step)
        expectedSteps.push_back ({ 0x71, 0x04, step });
    EXPECT_EQ (steps, expectedSteps);
}

//==============================================================================
class ErmineFirmwareTest : public ErmineSimulatorTest
{
protected:
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data ((size_t) size);
        juce::Random random (size + 1);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) random.nextInt (256);

        auto file = files / ("ermine-" + juce::String (size) + ".bin");
        file.replaceWithData (data.getData(), data.getSize());
        file.create(); // a file replaced by no data is deleted: the empty one is made here
        return file;
    }

    /** Device > Firmware Upgrade on the Ermine: it comes back as its bootloader-mode device. */
    bool reachBootloader (const juce::File& firmware)
    {
        sim->setRestartDelay (100);
        device().updateDeviceFirmwareFromFile (firmware.getFullPathName());
        return waitUntil ([this]
        {
            return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &bootloader()
                   && bootloader().getStatus() == DEVICE_READY;
        });
    }

    /** What the person's UPDATE press does on the bootloader page. */
    void pressUpdate()
    {
        bootloader().setStatus (FIRMWARE_UPDATING);
        bootloader().getImplementation()->startFirmwareUpdate (&bootloader());
    }

    /** Steps the hub until the upload ends one way or the other. */
    DeviceStatus runUpload()
    {
        DeviceStatus status = bootloader().getStatus();
        tickUntilEnded ([&]
        {
            status = bootloader().getStatus();
            return status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED || status == DEVICE_INIT || status == DEVICE_READY;
        });
        return status;
    }

    /** Ticks the hub until the upload's ending holds. The hub moves on from an ending at its next tick, so it is
        read right before each tick: once nothing is on its way and, while the hub times an answer, once the job
        has had its pass with all that arrived, so a late answer or pass never counts as a tick without one. The
        job keeps its own time: a generous budget. */
    bool tickUntilEnded (const std::function<bool()>& ended)
    {
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            if (traffic.runSettledUntil (trafficPeer(), ended, 20))
                return true;

            settleTraffic();
            if (hubTimesAJob())
            {
                traffic.letRunningJobsPass();
                traffic.settleHeld (trafficPeer());
            }

            // Neither the message loop nor the job runs from here to the tick.
            if (ended())
                return true;
            hub->tick();
        }

        return ended();
    }

    TempFolder files;
};

TEST_F (ErmineFirmwareTest, UpdateOnTheBootloaderPageUploadsTheFileInBlocksOf512)
{
    ASSERT_TRUE (connectAndSync());
    ASSERT_TRUE (reachBootloader (makeFirmware (1500)));
    EXPECT_EQ (sim->getUsbProductId(), SimErmine::bootloaderProductId);
    EXPECT_EQ (Ermine::Firmware::FileLocation, makeFirmware (1500).getFullPathName()) << "handed over by the editor";
    // One bootloader takes every upload: it stays there after each, as one whose new firmware does not start.
    sim->setStaysInBootloader (true);

    struct Case
    {
        int size;
        std::vector<std::pair<uint8_t, int>> messages; // command, data bytes
    };

    const Case cases[] {
        { 1500, { { 0x01, 512 }, { 0x02, 512 }, { 0x03, 476 } } },
        { 1, { { 0x01, 1 }, { 0x03, 0 } } },
        { 512, { { 0x01, 512 }, { 0x03, 0 } } },
        { 1000, { { 0x01, 512 }, { 0x02, 488 }, { 0x03, 0 } } },
        { 1024, { { 0x01, 512 }, { 0x02, 512 }, { 0x03, 0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto file = makeFirmware (c.size);

        // The first upload takes the handed-over file; the others the one the person picks.
        if (c.size != 1500)
            ScriptedPrompts::current().fileAnswers = { file };

        ScriptedPrompts::current().shown.clear();
        pressUpdate();
        EXPECT_TRUE (Ermine::Firmware::FileLocation.isEmpty()) << "taken for the upload";
        ASSERT_EQ (runUpload(), FIRMWARE_UPDATE_DONE);
        EXPECT_EQ (sim->getFirmwareMessages(), c.messages);

        juce::MemoryBlock original;
        file.loadFileAsData (original);
        const auto uploaded = sim->getFirmwareFile();
        EXPECT_EQ (juce::MemoryBlock (uploaded.data(), uploaded.size()), original);

        // Still listed once the hub's watch is over, it is said to be still in its bootloader, and read as such.
        ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result"); }));
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" is still in its bootloader "));
        ASSERT_TRUE (waitUntil ([&] { return bootloader().getStatus() == DEVICE_READY; })) << "asked for its versions again";
    }
}

TEST_F (ErmineFirmwareTest, SilenceAnUnplugAMissingOrAnEmptyFileEachEndWithAMessageNeverDone)
{
    ASSERT_TRUE (connectAndSync());
    ASSERT_TRUE (reachBootloader (makeFirmware (1500)));
    const auto firmware = makeFirmware (1500).getFullPathName();
    const auto empty = makeFirmware (0);
    ASSERT_TRUE (empty.existsAsFile()); // an empty file, not a missing one
    ASSERT_EQ (empty.getSize(), 0);

    struct Case
    {
        const char* what;
        std::function<void()> arm;
        juce::String path;
        DeviceStatus ending;
        bool sendsNothing;
        const char* said = nullptr; // what the box says, where the file is at fault
    };

    const Case cases[] {
        { "silent at the start", [&] { sim->setBehaviourAt (0x01, 1, SimController::Behaviour::silent); }, firmware,
          FIRMWARE_UPDATE_FAILED, false },
        { "silent mid-upload", [&] { sim->setBehaviour (SimController::Behaviour::normal);
                                     sim->setBehaviourAt (0x02, 1, SimController::Behaviour::silent); }, firmware,
          FIRMWARE_UPDATE_FAILED, false },
        { "missing file", [&] { sim->setBehaviour (SimController::Behaviour::normal); }, (files / "gone.bin").getFullPathName(),
          DEVICE_READY, true, "The firmware file was not found" },
        { "empty file", [&] {}, empty.getFullPathName(), DEVICE_READY, true, "The firmware file is empty" },
        { "unplugged mid-upload", [&] { sim->unplugAt (0x02, 2); }, firmware, DEVICE_INIT, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.arm();
        ScriptedPrompts::current().reset();
        sim->clearReceived();
        Ermine::Firmware::FileLocation = c.path;
        pressUpdate();

        bool done = false;
        DeviceStatus status = bootloader().getStatus();
        EXPECT_TRUE (tickUntilEnded ([&]
        {
            status = bootloader().getStatus();
            done = done || status == FIRMWARE_UPDATE_DONE;
            return status == c.ending;
        })) << story();

        EXPECT_EQ (status, c.ending);
        EXPECT_FALSE (done) << "a failed upload is never reported as done";
        hub->tick(); // the one that moves the hub on from the ending and has it said
        EXPECT_TRUE (pumpSettledUntil ([&] { return prompted ("Cannot Update Firmware"); }, 10000, false)) << story();
        EXPECT_FALSE (prompted ("Device Update Result"));
        if (c.said != nullptr && ! ScriptedPrompts::current().shown.empty())
            EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (c.said)) << ScriptedPrompts::current().shown.back().message;
        if (c.sendsNothing)
            EXPECT_EQ (sim->getNumReceived(), 0);
        if (c.ending != DEVICE_INIT)
            ASSERT_TRUE (waitUntil ([&] { return bootloader().getStatus() == DEVICE_READY; }));
    }
}
