/*
 * Runs the hub, the device pages and a simulated controller together and compares what both ends
 * hold. A hub tick starts discovery, then the sync asks for settings, knobs, sequence headers and
 * steps. In the other direction, a loaded project or an imported sequence is checked by what
 * reached the simulator. A scenario sets the simulator's content or misbehaviour before the
 * request that meets it, and clears the received list before counting traffic. The firmware tests
 * continue through the restart into the bootloader device, with the file's path held in the static
 * FileLocation.
 */
#include "MartenFixture.h"
#include "PostedMessages.h"
#include "SimMarten.h"
#include "../sequencer/SequencerSimFixture.h"
#include "SteppedSync.h"
#include "hub/SolvaneComponent.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenClasses.h"
#include "midi/SocketFolderMidiBackend.h"
#include "project/ProjectFile.h"
#include "update/UpdateService.h"
#include "marten/MartenDescriptor.h"

using namespace Solvane;

namespace
{
// Stands in for the update service so that tests start no version check or download of their own.
class NoUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback callback, const juce::String&, const juce::String&, const juce::String&, bool) override
    {
        // The callback runs later from the message queue, after downloadFirmware has returned. The
        // path is copied into the lambda now, so a later change to file does not alter an answer
        // already queued.
        juce::MessageManager::callAsync ([callback, f = file] { callback (1, f); });
    }
    void checkForNewApplicationVersion (bool) override {}

    juce::String file;
};

// The settings sync list as the protocol lists it.
const std::vector<int> settingsOrder { 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19, 0x29,
                                       0x2A, 0x78, 0x25, 0x20, 0x23, 0x22, 0x24, 0x2B, 0x27, 0x21, 0x26, 0x47, 0x46, 0x4C,
                                       0x4A, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57 };

constexpr int martenIndex = 5;

/** The notes of a step in a fixed order: the order within a step carries no meaning. */
SimMarten::Sequence normalised (SimMarten::Sequence s)
{
    // The parameter is a copy, so sorting leaves the caller's sequence as it was. Only the note
    // number decides the order, which counts on a step holding a note number once.
    for (auto& [step, st] : s.steps)
        std::sort (st.notes.begin(), st.notes.end(), [] (auto& a, auto& b) { return a.note < b.note; });
    return s;
}

bool sameSequence (const SimMarten::Sequence& a, const SimMarten::Sequence& b)
{
    return normalised (a) == normalised (b);
}
constexpr int martenBootloaderIndex = 6;
} // namespace

// The fixture's helpers bring both ends into the same form, SimMarten's own types or plain maps,
// so that tests can compare pages and simulator directly.
class MartenSimulatorTest : public SequencerSimFixture<SimMarten, NoUpdateService, MartenDevice, MartenDeviceImpV010400, MartenBootloaderDevice>
{
protected:
    MartenSimulatorTest() : SequencerSimFixture (martenIndex, martenBootloaderIndex) {}

    void TearDown() override
    {
        SequencerSimFixture::TearDown();
        // The path is static and outlives the fixture: left in place, a firmware test's file would
        // still be set when the next test starts.
        MARTEN::Firmware::FileLocation.clear();
    }

    // Waits for both conditions because neither status nor flag is enough alone: a sync cut short
    // by a silence also ends in DEVICE_READY, but with isSynced() false.
    bool connectAndSync()
    {
        hub->tick();
        return waitUntil ([this] { return device().isSynced() && device().getStatus() == DEVICE_READY; });
    }

    /** Lets replies and threads run, and the hub's timer tick now and then (its timeouts need it). */
    bool waitUntil (std::function<bool()> done, int timeoutMs = 60000)
    {
        return tickHubUntil (done, timeoutMs); // settled ticks; only time in which nothing moved counts
    }

    /** Request forms the controller received: command, and the sequence/step/slot bytes a request names. */
    std::vector<std::vector<int>> receivedRequests()
    {
        std::vector<std::vector<int>> requests;
        for (auto& m : sim->getReceived())
        {
            // Other MIDI has no command byte to look at and is left out, so this list can be
            // shorter than getNumReceived().
            if (! m.isSysEx())
                continue;
            const auto* b = m.getSysExData();
            const int size = m.getSysExDataSize();
            // The data starts after F0, so the seven header bytes sit at 0 to 6 and the command at
            // 7.
            const int command = b[7];
            // Size tells a request from a write. A bare command is 8 bytes; a plain setting with
            // its value is 9 and is not listed. A knob request is also 9, as it names a slot, and
            // its write is 10 with the value. 0x6F adds a sequence and 0x71 a sequence and a step;
            // their writes are longer still.
            const bool request = size == 8 || (command >= 0x59 && command <= 0x5C && size == 9)
                                 || (command == 0x6F && size == 9) || (command == 0x71 && size == 10);
            if (request)
                requests.push_back (std::vector<int> (b + 7, b + size));
        }
        return requests;
    }

    /** The sequences as the editor shows them, in the simulator's terms. */
    std::array<SimMarten::Sequence, 8> editorSequences()
    {
        std::array<SimMarten::Sequence, 8> result;
        auto& page = imp().getSequencerPage();

        for (int s = 0; s < 8; ++s)
        {
            auto& r = result[(size_t) s];
            r.length = (uint8_t) (int) (double) page.getCurrentValue (0x6B, s);
            // Gate and swing are parsed from text: getIntValue takes the leading whole number, and
            // text without one gives 0.
            r.gate = (uint8_t) page.getCurrentValue (0x6D, s).toString().getIntValue();
            r.swing = (uint8_t) page.getCurrentValue (0x6C, s).toString().getIntValue();

            // Goes through all 64 steps whatever the length, so notes that lie beyond the
            // sequence's end are compared too.
            for (int step = 0; step < 64; ++step)
            {
                // Bytes 0 to 23 are three groups of eight, one byte per note slot in each, and
                // byte 24 is the ratchet. The array starts uninitialised, so fillStepRecord has to
                // write all 25. A slot counts as used when its byte in the third group is not
                // zero; a note number of 0 does not make it empty.
                unsigned char record[25];
                page.fillStepRecord (s, step, record);
                SimMarten::Step st;
                st.ratchet = record[24];
                // The record lists the step's notes last first; the controller keeps them in its order.
                for (int i = 7; i >= 0; --i)
                    if (record[16 + i] != 0)
                        st.notes.push_back ({ record[i], record[8 + i], record[16 + i] });
                // A step without notes gets no map entry even if its ratchet is set, so the two
                // maps match only if the simulator leaves such steps out as well.
                if (! st.notes.empty())
                    r.steps[step] = st;
            }
        }
        return result;
    }

    // Drops the two settings that have builders but are not in settingsOrder. The sync never asks
    // for them, so the pages could not be expected to match.
    std::map<uint8_t, uint8_t> syncedSimSettings()
    {
        auto all = sim->getParameters();
        all.erase (0x2C);
        all.erase (0x67);
        return all;
    }

    // Reads exactly the commands in settingsOrder. Map equality covers keys as well as values, so
    // a command held on one side only fails the comparison.
    std::map<uint8_t, uint8_t> pageSettings()
    {
        std::map<uint8_t, uint8_t> values;
        for (int c : settingsOrder)
            values[(uint8_t) c] = imp().getSettingsPage().getGuiElemMidiValue (c);
        return values;
    }
};

TEST_F (MartenSimulatorTest, ConnectingReadsEverythingInOrderAndThePagesAgree)
{
    // Set before the first tick, so that the sync reads this content.
    sim->setDistinctSetup (4);
    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010400);
    EXPECT_EQ (hub->getCurrentDevice()->bootloaderVersion, 0x010000);
    EXPECT_EQ (device().getGlobalStatus(), DEVICE_MODE_APPLICATION);

    // The expected order is product, bootloader status, 41 settings, 32 knob values, 8 sequence
    // headers, then steps.
    std::vector<std::vector<int>> expected { { 0x00 }, { 0x74 } };
    for (int c : settingsOrder)
        expected.push_back ({ c });
    // The command is the outer loop: slots 0 to 7 are read for 0x59 before 0x5A begins.
    for (int c = 0x59; c <= 0x5C; ++c)
        for (int slot = 0; slot < 8; ++slot)
            expected.push_back ({ c, slot });
    for (int s = 0; s < 8; ++s)
        expected.push_back ({ 0x6F, s });
    // The number of step requests follows from each length, which is why the headers must be
    // answered first: a sequence of 16 steps adds 16 requests.
    for (int s = 0; s < 8; ++s)
        for (int step = 0; step < sim->getSequence (s).length; ++step)
            expected.push_back ({ 0x71, s, step });

    // An exact match of order and count: a request that was sent twice would be an extra entry and
    // fail here.
    EXPECT_EQ (receivedRequests(), expected);
    EXPECT_EQ (pageSettings(), syncedSimSettings());
    const auto knobs = sim->getKnobs();
    const auto& shownKnobs = imp().getSettingsPage().knobTable;
    EXPECT_TRUE (std::equal (shownKnobs.begin(), shownKnobs.end(), knobs.begin()));

    const auto shown = editorSequences();
    const auto held = sim->getSequences();
    for (int s = 0; s < 8; ++s)
        EXPECT_TRUE (sameSequence (shown[(size_t) s], held[(size_t) s])) << "sequence " << s;

    EXPECT_EQ (imp().getSequencerPage().getGrid (0).getNumSteps(), sim->getSequence (0).length);
    // receivedRequests() leaves writes out, while getNumReceived() counts them, so equal numbers
    // mean that only requests arrived.
    EXPECT_EQ (sim->getNumReceived(), (int) expected.size()) << "nothing was written back";
}

// The sequencer family: every request answered, at once or after 80 % of the hub's 3 s time-out, with
// a late duplicate of each answer from the resends. An answer counts for the request it repeats only,
// and each request's time-out runs from its own send, so fifty syncs in a row give nothing up. Counted
// in passes and hub ticks, not timed; short sequences keep the count of requests down.
TEST_F (MartenSimulatorTest, FiftySyncsInARowMissNothingAnsweredAtOnceOrLate)
{
    for (const int delayMs : { 0, 2400 })
    {
        SCOPED_TRACE (delayMs);
        // The second round needs a new hub and simulator, so the fixture is rebuilt by hand. The
        // one built before the test body is discarded right away.
        TearDown();
        SetUp();
        // Comes after SetUp so that it has the last word, and matches the interval handed to
        // SteppedSync below.
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        sim->setDistinctSetup (5, 2);
        if (delayMs > 0)
        {
            sim->setBehaviour (SimController::Behaviour::slow);
            sim->setSlowDelay (delayMs);
        }

        // The job is looked up through the lambda when it is needed, so no pointer to an earlier
        // job is kept.
        SteppedSync stepped (*hub, *sim, device(), [this]() -> WorkerJob* { return imp().getSyncJob(); },
                             CompactWorkerThread::defaultTickIntervalMs);
        // Leaves isSynced() out on purpose of the loop below: a sync that ends ready but
        // incomplete is counted there and does not stop the run.
        const auto ready = [this] { return device().getStatus() == DEVICE_READY; };

        hub->tick();
        ASSERT_TRUE (stepped.stepUntil ([&] { return ready() && device().isSynced(); }, 20000)) << "the first sync";

        int missed = 0, notSynced = 0;
        for (int i = 0; i < 50; ++i)
        {
            device().sync();
            ASSERT_TRUE (stepped.stepUntil (ready, 20000)) << "sync " << i;
            // Read before the next sync starts, while the job still describes the one just
            // finished. An incomplete sync adds one even if its count of unanswered requests is 0.
            missed += imp().getSyncJob()->getUnanswered() + (imp().getSyncJob()->isIncomplete() ? 1 : 0);
            notSynced += device().isSynced() ? 0 : 1;
        }

        EXPECT_EQ (missed, 0);
        EXPECT_EQ (notSynced, 0);
        EXPECT_EQ (hub->getAnswerTimeouts(), 0) << "no request given up";
        EXPECT_FALSE (prompted ("Sync Incomplete"));
        EXPECT_EQ (sim->getKnobs(), imp().getSettingsPage().knobTable);
    }
}

TEST_F (MartenSimulatorTest, ASilentControllerEndsInReconnect)
{
    // 0x74 is the second request of a connection, so the product request is still answered and the
    // device is found before the silence begins.
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_RECONNECT; }, 30000));

    int statusRequests = 0;
    for (auto& r : receivedRequests())
        statusRequests += r == std::vector<int> { 0x74 } ? 1 : 0;

    // Only a lower bound, since re-sends add to the three tries. The set form of 0x74 carries a
    // value and is not in the list of requests.
    EXPECT_GE (statusRequests, 3) << "three tries, each re-sent while it waits";
    EXPECT_FALSE (device().isSynced());
}

TEST_F (MartenSimulatorTest, AControllerInItsBootloaderEndsTheSync)
{
    sim->setMode (SimCompactController::Mode::bootloader);
    hub->tick();
    ASSERT_TRUE (waitUntil ([&] { return device().getGlobalStatus() == DEVICE_MODE_BOOTLOADER; }));
    EXPECT_FALSE (device().isSynced());
    // The sync stops at the status answer: no setting is asked of a controller that reports its
    // bootloader.
    EXPECT_EQ (receivedRequests(), (std::vector<std::vector<int>> { { 0x00 }, { 0x74 } }));
}

TEST_F (MartenSimulatorTest, ASilenceMidSyncReportsAnIncompleteSync)
{
    sim->setDistinctSetup (2);
    // The third header request is the one for sequence 2, so settings and knobs have been read by
    // then and the sync fails part-way.
    sim->setBehaviourAt (0x6F, 3, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (waitUntil ([&] { return prompted ("Sync Incomplete"); }, 60000));
    EXPECT_FALSE (device().isSynced());
    EXPECT_EQ (device().getStatus(), DEVICE_READY);
}

TEST_F (MartenSimulatorTest, AControllerUnpluggedMidSyncIsDroppedAndFoundAgain)
{
    sim->setDistinctSetup (5);
    sim->unplugAt (0x71, 3);
    hub->tick();
    // Two stages: first the unplugging itself, which happens at the third step request, then the
    // hub noticing it.
    ASSERT_TRUE (waitUntil ([&] { return hub->getCurrentDevice() == nullptr || ! sim->isPlugged(); }));
    ASSERT_TRUE (waitUntil ([&] { return hub->getCurrentDevice() == nullptr; }));
    EXPECT_FALSE (device().isSynced());

    sim->clearReceived();
    ASSERT_TRUE (sim->replug());
    // The device was just seen unsynced, so success here can only come from a new sync and not
    // from a flag left over.
    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (pageSettings(), syncedSimSettings());
}

TEST_F (MartenSimulatorTest, LoadingAProjectWritesItWholeToTheController)
{
    sim->setDistinctSetup (7);
    ASSERT_TRUE (connectAndSync());
    const auto project = ProjectFile::create (device());
    const auto firstSettings = syncedSimSettings();
    const auto firstKnobs = sim->getKnobs();
    const auto firstSequences = sim->getSequences();

    // Moves both the controller and the pages to other content, so that finding the first setup
    // again later proves a write.
    sim->setDistinctSetup (11);
    device().sync();
    ASSERT_TRUE (waitUntil ([&] { return device().isSynced() && device().getStatus() == DEVICE_READY; }));
    // If the two setups were alike, the comparisons at the end would pass without anything having
    // been written.
    ASSERT_NE (syncedSimSettings(), firstSettings);

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "project.marten", device().getName(), tree).wasOk());
    // Loading the tree only changes the editor's side; updateDevice() then sends it out.
    ASSERT_TRUE (device().setDeviceValues (&tree));
    device().updateDevice();
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    EXPECT_EQ (syncedSimSettings(), firstSettings);
    EXPECT_EQ (sim->getKnobs(), firstKnobs);
    const auto now = sim->getSequences();
    for (int s = 0; s < 8; ++s)
        EXPECT_TRUE (sameSequence (now[(size_t) s], firstSequences[(size_t) s])) << "sequence " << s;
}

TEST_F (MartenSimulatorTest, EditsMadeOnTheControllerShowWithoutEcho)
{
    ASSERT_TRUE (connectAndSync());
    sim->clearReceived();

    ASSERT_TRUE (sim->sendLength (1, 12));
    ASSERT_TRUE (sim->sendAddNote (1, 3, 64));
    ASSERT_TRUE (sim->sendTempo (133.0f));

    auto& page = imp().getSequencerPage();
    const auto bpm = [this] { return imp().getSettingsPage().getPanel().getDisplay ("Status_BPM")->getText(); };
    // The conditions are checked again one by one below, so that a timeout shows which of the
    // three edits did not arrive.
    EXPECT_TRUE (pumpSettledUntil ([&] { return (double) page.getCurrentValue (0x6B, 1) == 12.0 && page.getGrid (1).getNumNotes() == 1
                                                && bpm() == "133"; },
                                   10000, false));
    EXPECT_EQ ((double) page.getCurrentValue (0x6B, 1), 12.0);
    EXPECT_EQ (page.getGrid (1).getNumNotes(), 1);
    EXPECT_EQ (bpm(), "133");

    auto s = sim->getSequence (1);
    // Note 64 is already shown at this step and 70 is new. Two notes afterwards mean that the
    // record did not add 64 a second time.
    s.steps[3].notes = { { 64, 100, 2 }, { 70, 90, 3 } };
    sim->setSequence (1, s);
    ASSERT_TRUE (sim->sendStepRecord (1, 3));
    EXPECT_TRUE (pumpSettledUntil ([&] { return page.getGrid (1).getNumNotes() == 2; }, 10000, false));
    EXPECT_EQ (page.getGrid (1).getNumNotes(), 2);

    ASSERT_TRUE (sim->sendDeleteNote (1, 3, 70));
    EXPECT_TRUE (pumpSettledUntil ([&] { return page.getGrid (1).getNumNotes() == 1; }, 10000, false));
    EXPECT_EQ (page.getGrid (1).getNumNotes(), 1);
    // An echo would go out from the page's queued notifications: they have run, and what they sent has arrived.
    EXPECT_TRUE (handlePostedMessages());
    settleTraffic();
    // Counts messages of any kind, so a write sent back would show here although
    // receivedRequests() would skip it.
    EXPECT_EQ (sim->getNumReceived(), 0) << "nothing went back";
}

TEST_F (MartenSimulatorTest, ASequenceExportedFromOneTabImportsIntoAnother)
{
    sim->setDistinctSetup (3);
    ASSERT_TRUE (connectAndSync());
    auto& page = imp().getSequencerPage();
    const auto file = folder / "three.martenseq";

    ScriptedPrompts::current().fileAnswers = { folder / "three" }; // the extension is added
    page.exportSequence (3);
    ASSERT_TRUE (file.existsAsFile());

    // Clears the traffic of the sync, so that the first entry below is the import's first message.
    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    page.importSequence (4); // the tab named "5"
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    const auto received = sim->getReceived();
    // Guards the two fixed indexes that follow.
    ASSERT_GE (received.size(), 2u);
    // The erase has to lead: sent after the header and the step records, it would wipe what they
    // had just written. Byte 8 is the sequence each message names, 4 throughout.
    EXPECT_EQ (received[0].getSysExData()[7], 0x73);
    EXPECT_EQ (received[0].getSysExData()[8], 4);
    EXPECT_EQ (received[1].getSysExData()[7], 0x6F);
    EXPECT_EQ (received[1].getSysExData()[8], 4);
    for (size_t i = 2; i < received.size(); ++i)
    {
        EXPECT_EQ (received[i].getSysExData()[7], 0x71);
        EXPECT_EQ (received[i].getSysExData()[8], 4);
    }

    auto expected = sim->getSequence (3);
    EXPECT_TRUE (sameSequence (sim->getSequence (4), expected)) << "the controller holds sequence 3's content in 4";

    // A file that is no sequence is refused with a message, and nothing is sent.
    sim->clearReceived();
    const auto project = folder / "project.marten";
    ASSERT_TRUE (ProjectFile::save (device(), project).wasOk());
    const auto garbage = folder / "garbage.martenseq";
    garbage.replaceWithText ("not a tree");

    // Three kinds of bad input: a valid file of another type, text that cannot be parsed, and a
    // path with no file behind it.
    for (auto bad : { project, garbage, folder / "missing.martenseq" })
    {
        // Without the reset, the message recorded for one file would satisfy the wait for the
        // next.
        ScriptedPrompts::current().reset();
        ScriptedPrompts::current().fileAnswers = { bad };
        page.importSequence (2);
        EXPECT_TRUE (pumpSettledUntil ([&] { return prompted ("Cannot import sequence"); }, 10000, false)) << bad.getFileName();
    }
    settleTraffic(); // anything the refused imports sent has arrived
    EXPECT_EQ (sim->getNumReceived(), 0);

    // A damaged project is refused with a message for the person.
    juce::MemoryBlock damaged;
    ProjectFile::save (device(), project);
    project.loadFileAsData (damaged);
    // Keeps the first half, so the data begins like a real project and breaks off.
    damaged.setSize (damaged.getSize() / 2);
    juce::ValueTree tree;
    const auto result = ProjectFile::parse (damaged, "project.marten", device().getName(), tree);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().isNotEmpty());
}

TEST_F (MartenSimulatorTest, TheRestartRequestBringsTheBootloaderDeviceAndItsUpload)
{
    ASSERT_TRUE (connectAndSync());
    sim->clearReceived();

    juce::MemoryBlock data;
    // 31 is odd, so the bytes run through all 256 values, those above 0x7F included, and a lost or
    // shifted byte shows in the comparison.
    for (int i = 0; i < 1537; ++i)
        data.append (std::vector<char> { (char) (i * 31) }.data(), 1);
    const auto firmware = folder / "marten.bin";
    firmware.replaceWithData (data.getData(), data.getSize());

    device().updateDeviceFirmwareFromFile (firmware.getFullPathName());
    // The application and bootloader devices are separate objects, so the hand-over is seen by the
    // address of the hub's current device.
    ASSERT_TRUE (waitUntil ([&] { return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &bootloader(); }));

    int restarts = 0;
    for (auto& r : receivedRequests())
        restarts += r == std::vector<int> { 0x77 } ? 1 : 0;
    EXPECT_GE (restarts, 1) << "the second of the pair may find it gone";
    EXPECT_EQ (sim->getUsbProductId(), SimMarten::bootloaderProductId);
    // The path must survive the change of device, as the upload is started on the bootloader
    // device without being given a file.
    EXPECT_EQ (MARTEN::Firmware::FileLocation, firmware.getFullPathName());

    // The bootloader page's UPDATE.
    ASSERT_TRUE (waitUntil ([&] { return bootloader().getStatus() == DEVICE_READY; }));
    bootloader().setStatus (FIRMWARE_UPDATING);
    bootloader().getImplementation()->startFirmwareUpdate (&bootloader());
    ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result"); }, 30000));

    const auto file = sim->getFirmwareFile();
    // Compared only after the result prompt, which marks the end of the upload. Length counts too:
    // padding after the last byte would fail.
    EXPECT_EQ (file, std::vector<uint8_t> ((const uint8_t*) data.getData(), (const uint8_t*) data.getData() + data.getSize()));
    EXPECT_EQ (sim->getFirmwareMessages().back(), (std::pair<uint8_t, int> { 0x03, 1 }));
}

TEST_F (MartenSimulatorTest, AControllerThatIgnoresTheRestartIsReported)
{
    ASSERT_TRUE (connectAndSync());
    // The sync never sends 0x77, so the first one to arrive is the restart request made below.
    sim->setBehaviourAt (0x77, 1, SimController::Behaviour::refusing);

    const auto firmware = folder / "marten.bin";
    // The content does not matter here, since the controller never reaches the mode in which it
    // would take the file.
    firmware.replaceWithText ("firmware");
    device().updateDeviceFirmwareFromFile (firmware.getFullPathName());

    ASSERT_TRUE (waitUntil ([&] { return prompted ("Cannot Update Firmware"); }, 30000));
    EXPECT_EQ (sim->getMode(), SimCompactController::Mode::application);
}
