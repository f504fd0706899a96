#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "SimPlover.h"
#include "SteppedSync.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "plover/PloverDescriptor.h"
#include "common/WorkerPassGate.h"
#include "common/WorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceBootloader.h"
#include "plover/PloverDeviceImpV010000.h"
#include "plover/PloverParameters.h"
#include "plover/PloverSyncJob.h"
#include "update/UpdateService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Solvane;

namespace
{
std::vector<uint8_t> raw (std::initializer_list<int> afterHeader)
{
    std::vector<uint8_t> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
    for (auto b : afterHeader)
        bytes.push_back ((uint8_t) b);
    bytes.push_back (0xF7);
    return bytes;
}

/** The requests of a read sync in their order, written from the protocol's lists. */
std::vector<std::vector<uint8_t>> syncRequests()
{
    std::vector<std::vector<uint8_t>> r { raw ({ 0x74 }) };
    for (int c : { 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x40, 0x30, 0x17, 0x18, 0x20, 0x21, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28 })
        r.push_back (raw ({ c }));
    for (int c : { 0x29, 0x2A, 0x2B, 0x2C, 0x2D })
        for (int t = 0; t < 4; ++t)
            r.push_back (raw ({ c, t }));
    return r;
}

std::vector<uint8_t> bytesOfFile (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return std::vector<uint8_t> ((const uint8_t*) block.getData(), (const uint8_t*) block.getData() + block.getSize());
}
} // namespace

/**
    The real hub over the port folder with its device table, and a simulated Plover
    in that folder with a fake USB entry. The hub's timer is stepped by the test; the
    worker threads run for real with a short tick.
*/
class PloverSimulatorTest : public SimHubFixture<SimPlover>
{
protected:
    static constexpr int ploverIndex = 9;
    static constexpr int bootloaderIndex = 10;

    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        WorkerThread::setTickOverrideMs (10);
        Plover::Firmware::FileLocation = {};
        startSimAndHub (folder.get());
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
        Plover::Firmware::FileLocation = {};
        ScriptedPrompts::current().reset();
    }

    PloverDevice& device() { return dynamic_cast<PloverDevice&> (*hub->getDevice (ploverIndex)); }
    PloverDeviceImpV010000& imp() { return dynamic_cast<PloverDeviceImpV010000&> (*device().getImplementation()); }
    PloverState& state() { return imp().getState(); }
    PloverDeviceBootloader& bootDevice() { return dynamic_cast<PloverDeviceBootloader&> (*hub->getDevice (bootloaderIndex)); }

    bool syncEnded()
    {
        return imp().getSyncThread() != nullptr && ! imp().getSyncThread()->isThreadRunning()
               && device().getStatus() != DEVICE_SYNCING && device().getStatus() != WAITING_DEVICE_ANSWER;
    }

    /** Lets the hub find the controller and run the sync that follows to its end; true when synced. */
    bool connectAndSync()
    {
        hub->tick();
        // The job's own time-outs count its passes: they go by only while no answer is on its way.
        pumpSettledUntil ([this] { return hub->getCurrentDevice() != nullptr && syncEnded(); }, 30000, true);
        tickHub (2);
        return device().isSynced() && device().getStatus() == DEVICE_READY;
    }

    std::vector<std::vector<uint8_t>> received()
    {
        std::vector<std::vector<uint8_t>> result;
        for (auto& m : sim->getReceived())
            result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        return result;
    }

    /** Every value as the simulator keeps it, in the state's terms. */
    void expectStateEqualsSimulator()
    {
        for (auto& p : Plover::parameters())
        {
            const int code = p.code;
            if (code < 0x100)
            {
                EXPECT_EQ (state().getValue (code), sim->getParameter ((uint8_t) code)) << p.key;
                continue;
            }

            const auto command = (uint8_t) (code >> 8);
            const int track = code & 0x0F;
            const int v = sim->getTrackValue (command, track);
            if (command == 0x2C || command == 0x2D)
            {
                const bool own = (v >> 8) != 0;
                if ((code & Plover::sliderOffset) == 0)
                    EXPECT_EQ (state().getValue (code), own ? (v & 0x7F) : 0) << p.key;
                else if (! own)
                    EXPECT_EQ (state().getValue (code), v & 0x7F) << p.key;
            }
            else
            {
                EXPECT_EQ (state().getValue (code), v) << p.key;
            }
        }
    }
};

//==============================================================================
TEST_F (PloverSimulatorTest, ConnectingReadsThe38ValuesInOrderAndKeepsThem)
{
    sim->setDistinctSetup (3);
    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);

    // In order, each at least once; a loaded machine may add resends.
    auto expected = syncRequests();
    expected.insert (expected.begin(), raw ({ 0x00 }));
    std::vector<std::vector<uint8_t>> got;
    for (auto& m : received())
        if (got.empty() || got.back() != m)
            got.push_back (m);
    ASSERT_GE (got.size(), expected.size());
    EXPECT_EQ (std::vector<std::vector<uint8_t>> (got.begin(), got.begin() + (long) expected.size()), expected);
    for (size_t i = expected.size(); i < got.size(); ++i)
        EXPECT_EQ (got[i].size(), 8u) << "after the sync only page messages: " << (int) got[i][6];

    expectStateEqualsSimulator();
    pumpMessages (50);
    EXPECT_TRUE (sim->getWrittenIds().empty()) << "shown values are not sent back";
}

// Every request is answered, at once or after 80 % of the hub's 3 s time-out (2.4 s, and a resend
// from the fifth waiting pass on brings a late duplicate of each answer while the next request waits).
// An answer counts for its own request only, and each request's time-out runs from its own send, so
// fifty syncs in a row give nothing up. Counted in passes and hub ticks, not timed.
TEST_F (PloverSimulatorTest, FiftySyncsInARowMissNothingAnsweredAtOnceOrLate)
{
    for (const int delayMs : { 0, 2400 })
    {
        SCOPED_TRACE (delayMs);
        TearDown();
        SetUp();
        sim->setDistinctSetup (3);
        if (delayMs > 0)
        {
            sim->setBehaviour (SimController::Behaviour::slow);
            sim->setSlowDelay (delayMs);
        }

        SteppedSync stepped (*hub, *sim, device(), [this]() -> WorkerJob* { return imp().getSyncJob(); }, PloverSyncJob::tickIntervalMs);
        const auto ready = [this] { return device().getStatus() == DEVICE_READY; };

        hub->tick();
        ASSERT_TRUE (stepped.stepUntil ([&] { return ready() && device().isSynced(); }, 5000)) << "the first sync";

        int missed = 0, notSynced = 0;
        for (int i = 0; i < 50; ++i)
        {
            device().sync();
            ASSERT_TRUE (stepped.stepUntil (ready, 5000)) << "sync " << i;
            missed += imp().getSyncJob()->getValuesMissed();
            notSynced += device().isSynced() ? 0 : 1;
        }

        EXPECT_EQ (missed, 0);
        EXPECT_EQ (notSynced, 0);
        EXPECT_EQ (hub->getAnswerTimeouts(), 0);
        EXPECT_FALSE (prompted ("Sync Incomplete"));
        expectStateEqualsSimulator();
    }
}

// The hub tells the Plover which page it is about to show; only a switch to the Device Settings from
// another page asks, however fast the hub lists the pages in between.
TEST_F (PloverSimulatorTest, SwitchingToTheDeviceSettingsAsksAndCancelKeepsTheTrackloom)
{
    ASSERT_TRUE (connectAndSync());
    for (int i = 0; i < 3; ++i)
        hub->getPanel().editDevice (hub->getCurrentDevice()); // lists the pages again
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "neither connecting nor listing asks";

    auto* trackloom = imp().getPage (0);
    auto* settings = imp().getPage (2);
    hub->changeDevicePage (0);
    ASSERT_EQ (hub->getShownPage(), trackloom);

    ScriptedPrompts::current().okAnswers.push_back (false);
    hub->changeDevicePage (2);
    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    // It names the controller it writes to, as the hub found it.
    EXPECT_EQ (ScriptedPrompts::current().shown[0].message,
               "For the Plover on port \"" + juce::String (SimPlover::defaultPortName)
                   + "\":\n\nPlease stop trackloom in order to modify the device settings");
    EXPECT_EQ (hub->getShownPage(), trackloom) << "Cancel keeps the Trackloom";

    // OK stops the Trackloom, and so does the page once it is placed in the editor with the Plover ready.
    const auto playStates = [this]
    {
        const std::vector<juce::uint8> playState { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x16 };
        int n = 0;
        for (auto& m : sim->getReceived())
            n += m.isSysEx() && std::vector<juce::uint8> (m.getSysExData(), m.getSysExData() + m.getSysExDataSize()) == playState ? 1 : 0;
        return n;
    };
    const int before = playStates();
    ScriptedPrompts::current().okAnswers.push_back (true);
    hub->changeDevicePage (2);
    EXPECT_EQ (ScriptedPrompts::current().shown.size(), 2u);
    EXPECT_EQ (hub->getShownPage(), settings);
    EXPECT_TRUE (pumpUntil ([&] { return playStates() == before + 2; }, 60000)) << "one for OK, one for the page placed";

    hub->changeDevicePage (2);
    EXPECT_EQ (ScriptedPrompts::current().shown.size(), 2u) << "shown already: no question";
}

TEST_F (PloverSimulatorTest, ASilentOrUnpluggedControllerMidSyncNeverEndsSynced)
{
    // Silent from the 12th message on (the product request, the status, then nine values).
    sim->setBehaviourAtMessage (12, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([&] { return hub->getCurrentDevice() != nullptr && syncEnded(); }, 60000));
    EXPECT_FALSE (device().isSynced());
    // Raised on the sync's worker, the box comes through a message of its own, after the job's end.
    EXPECT_TRUE (pumpUntil ([&] { return prompted ("Sync Incomplete"); })) << story();
    EXPECT_GT (imp().getSyncJob()->getValuesMissed(), 0);

    hub = nullptr;
    ownHub.reset();
    sim.reset();
    ScriptedPrompts::current().reset();

    startSimAndHub (folder.get());
    sim->unplugAtMessage (15);
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->isPlugged(); }, 60000));
    EXPECT_TRUE (tickHubUntil ([&] { return hub->getCurrentDevice() == nullptr; })) << "the controller is dropped" << story();
    EXPECT_FALSE (device().isSynced());
}

// The application's quit destroys its main component with a job under way: the job's worker is stopped and waited
// for there, held mid-read as it is, and sends nothing after; none of it runs on to hold the program's end.
TEST_F (PloverSimulatorTest, QuittingMidSyncStopsTheJobAndNothingOfItRunsOn)
{
    useShell();
    const auto tenHandled = [this] { return sim->getNumHandled() >= 10; };
    traffic.holdPassesWhile (tenHandled); // the read's passes stop at its tenth request, its worker still asking
    hub->tick();
    ASSERT_TRUE (pumpSettledUntil (tenHandled, 30000, true)) << story();
    ASSERT_EQ (WorkerPassGate::getNumRunning(), 1) << "the read is under way";
    const int handled = sim->getNumHandled();

    hub = nullptr;
    shell.reset(); // as the application's shutdown deletes its window

    EXPECT_EQ (WorkerPassGate::getNumRunning(), 0) << "the read's worker ran on after the window had gone";
    EXPECT_EQ (log.count ("!! killing thread by force !!"), 0);
    pumpMessages (50);
    EXPECT_EQ (sim->getNumHandled(), handled) << "sent after the quit";
}

TEST_F (PloverSimulatorTest, EditsReachTheControllerWithTheirBytes)
{
    // Track 1's MIDI Ctrl Alpha reported as "CC" with its number: both are known once read.
    sim->setTrackValue (0x2C, 1, (0 << 8) | 30);
    ASSERT_TRUE (connectAndSync());
    sim->clearReceived();

    imp().edit (0x1B, 1);
    imp().edit (0x2B02, 9);
    imp().edit (0x2C01, 125); // a list item ("PROG CH") is its own value
    imp().edit (0x2C01, 0);   // "CC" again carries the number read
    imp().edit (0x2C11, 77);  // and a new number goes with "CC"
    imp().editControl (16, 0x33, -200);

    const auto dump = [&]
    {
        juce::String s;
        for (const auto& m : received())
            s << juce::String::toHexString (m.data(), (int) m.size()) << "\n";
        for (const auto& p : ScriptedPrompts::current().shown)
            s << p.title << ": " << p.message << "\n";
        return s;
    };
    ASSERT_TRUE (pumpUntil ([&] { return sim->getControlValue (16, 0x33) == -200; })) << dump();
    ASSERT_EQ (sim->getNumReceived(), 6) << dump();
    EXPECT_EQ (sim->getParameter (0x1B), 1);
    EXPECT_EQ (sim->getTrackValue (0x2B, 2), 9);
    EXPECT_EQ (sim->getTrackValue (0x2C, 1), 77) << "CC with its value";
    const auto r = received();
    EXPECT_EQ (r[0], raw ({ 0x1B, 1 }));
    EXPECT_EQ (r[2], raw ({ 0x2C, 1, 1, 125, 0 }));
    EXPECT_EQ (r[3], raw ({ 0x2C, 1, 0, 30, 0 }));
    EXPECT_EQ (r[4], raw ({ 0x2C, 1, 0, 77, 0 }));
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "every edit carried only what is known";
}

TEST_F (PloverSimulatorTest, PresetsExportAndImportAsSyxFilesAndABadFileSendsNothing)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = folder / "global.syx";

    // Export: the person picks the file; the answers go into it back to back.
    ScriptedPrompts::current().fileAnswers.push_back (file);
    sim->clearReceived();
    imp().startExport (trackloomGlobalData);
    // Over, and its thread gone: a transfer starts only when none runs.
    const auto transferEnded = [&]
    {
        return imp().getTransferJob() != nullptr && imp().getTransferJob()->isOver() && ! imp().getTransferThread()->isThreadRunning();
    };
    ASSERT_TRUE (pumpUntil (transferEnded, 60000));
    EXPECT_EQ (imp().getTransferJob()->getResult(), transferFinished);
    EXPECT_EQ (received()[0], raw ({ 0x0B }));

    std::vector<uint8_t> expected;
    for (int i = 0; i < 2; ++i)
    {
        const auto a = SimPlover::presetAnswer (0x0B, i);
        expected.insert (expected.end(), a.getRawData(), a.getRawData() + a.getRawDataSize());
    }
    EXPECT_EQ (bytesOfFile (file), expected);

    // Import the same file: each message after the controller asked for the next. The export's thread
    // may outlive its job's end for a moment on a loaded machine, and a transfer waits for the one before.
    ASSERT_TRUE (pumpUntil ([&] { return ! imp().getTransferThread()->isThreadRunning(); }, 60000));
    ScriptedPrompts::current().fileAnswers.push_back (file);
    imp().startImport (0);
    ASSERT_TRUE (pumpUntil (transferEnded, 60000));
    EXPECT_EQ (imp().getTransferJob()->getResult(), transferFinished);
    ASSERT_EQ (sim->getImported().size(), 2u);
    const auto first = sim->getImported()[0];
    EXPECT_EQ (std::vector<uint8_t> (first.getRawData(), first.getRawData() + first.getRawDataSize()),
               std::vector<uint8_t> (expected.begin(), expected.begin() + first.getRawDataSize()));

    // A truncated file: refused whole, nothing sent, the file untouched.
    const auto cut = folder / "cut.syx";
    cut.replaceWithData (expected.data(), expected.size() - 3);
    const auto before = bytesOfFile (cut);
    ASSERT_TRUE (pumpUntil ([&] { return ! imp().getTransferThread()->isThreadRunning(); }, 60000));
    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers.push_back (cut);
    imp().startImport (0);
    ASSERT_TRUE (pumpUntil ([&] { return prompted ("Cannot Import Presets"); })) << story();
    pumpMessages (100);
    settleTraffic(); // whatever the refusal had sent would have reached the controller
    EXPECT_EQ (sim->getNumReceived(), 0);
    // It names the file, says that nothing went to the controller, which one, and why.
    const auto& refusal = ScriptedPrompts::current().shown.back();
    EXPECT_EQ (refusal.message, "\"" + cut.getFullPathName() + "\" was not imported: nothing was sent to the Plover on port \""
                                    + juce::String (SimPlover::defaultPortName) + "\", which keeps its presets.\n\nThe file ends inside a message.");
    EXPECT_EQ (bytesOfFile (cut), before);
    EXPECT_EQ (sim->getImported().size(), 2u);
}

TEST_F (PloverSimulatorTest, BytesBetweenPresetMessagesAreSkippedAndEveryMessageImported)
{
    ASSERT_TRUE (connectAndSync());

    // As an editor or another program may leave a file: line ends around the messages.
    std::vector<uint8_t> bytes { 0x0D, 0x0A };
    std::vector<std::vector<uint8_t>> presets;
    for (int i = 0; i < 3; ++i)
    {
        const auto a = SimPlover::presetAnswer (0x0B, i);
        presets.emplace_back (a.getRawData(), a.getRawData() + a.getRawDataSize());
        bytes.insert (bytes.end(), presets.back().begin(), presets.back().end());
        bytes.push_back (0x0A);
    }
    const auto file = folder / "edited.syx";
    file.replaceWithData (bytes.data(), bytes.size());

    ScriptedPrompts::current().fileAnswers.push_back (file);
    imp().startImport (0);
    ASSERT_TRUE (pumpUntil ([&] { return imp().getTransferJob() != nullptr && imp().getTransferJob()->isOver(); }, 60000));
    EXPECT_EQ (imp().getTransferJob()->getResult(), transferFinished);
    EXPECT_FALSE (prompted ("Cannot Import Presets"));

    std::vector<std::vector<uint8_t>> imported;
    for (auto& m : sim->getImported())
        imported.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    EXPECT_EQ (imported, presets);
}

TEST_F (PloverSimulatorTest, ARefusedExportKeepsTheOldFile)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = folder / "presets.syx";
    file.replaceWithText ("kept");
    sim->setExportRefusedFrom (4);
    ASSERT_TRUE (imp().exportTo (controllerCurrentPreset, file));
    ASSERT_TRUE (pumpUntil ([&] { return imp().getTransferJob()->isOver(); }, 60000));
    EXPECT_EQ (imp().getTransferJob()->getResult(), transferFailed);
    EXPECT_EQ (file.loadFileAsString(), "kept");
    // Raised on the transfer's worker, the box comes through a message of its own.
    EXPECT_TRUE (pumpUntil ([&] { return prompted ("Cannot Export Presets"); })) << story();
    EXPECT_EQ (sim->getCommandsOfNote().front(), 0x0C);
}

TEST_F (PloverSimulatorTest, AnExportReachesWhatALinkPointsAtKeepsItsPermissionsAndADanglingLinkSendsNothing)
{
    ASSERT_TRUE (connectAndSync());
    const auto work = folder / "work.syx";
    work.replaceWithText ("older presets");
    ASSERT_EQ (::chmod (work.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = folder / "link.syx";
    ASSERT_TRUE (work.createSymbolicLink (link, true));

    // Typed without the extension; asked about the file written, then Replace.
    ScriptedPrompts::current().fileAnswers.push_back (folder / "link");
    ScriptedPrompts::current().okAnswers = { true };
    imp().startExport (trackloomGlobalData);
    const auto transferEnded = [&]
    {
        return imp().getTransferJob() != nullptr && imp().getTransferJob()->isOver() && ! imp().getTransferThread()->isThreadRunning();
    };
    ASSERT_TRUE (pumpUntil (transferEnded, 60000));
    EXPECT_EQ (imp().getTransferJob()->getResult(), transferFinished);
    EXPECT_TRUE (prompted ("File already exists"));

    std::vector<uint8_t> expected;
    for (int i = 0; i < 2; ++i)
    {
        const auto a = SimPlover::presetAnswer (0x0B, i);
        expected.insert (expected.end(), a.getRawData(), a.getRawData() + a.getRawDataSize());
    }
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (bytesOfFile (work), expected);
    struct stat info;
    ASSERT_EQ (::stat (work.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 07777, 0600u);

    // A link to nothing is refused before the controller is asked.
    const auto dangling = folder / "dangling.syx";
    ASSERT_TRUE ((folder / "gone.syx").createSymbolicLink (dangling, true));
    sim->clearReceived();
    ASSERT_TRUE (imp().exportTo (trackloomGlobalData, dangling));
    ASSERT_TRUE (pumpUntil (transferEnded, 60000));
    EXPECT_EQ (imp().getTransferJob()->getResult(), transferFailed);
    EXPECT_TRUE (pumpUntil ([&] { return prompted ("Cannot Export Presets"); })) << story();
    EXPECT_TRUE (dangling.isSymbolicLink());
    EXPECT_FALSE ((folder / "gone.syx").exists());
    EXPECT_LE (received().size(), 1u) << "the page switch at most, no export request";
}

TEST_F (PloverSimulatorTest, EraseAndFactoryResetAskFirst)
{
    ASSERT_TRUE (connectAndSync());

    ScriptedPrompts::current().okAnswers = { false, true };
    imp().erase (PloverDeviceImpV010000::EraseTarget::trackloomGlobal);
    imp().erase (PloverDeviceImpV010000::EraseTarget::trackloomAllPages);
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->getCommandsOfNote().empty(); }));
    EXPECT_EQ (sim->getCommandsOfNote(), (std::vector<uint8_t> { 0x12 }));

    // The reset: the controller answers, the window ends and a sync reads the factory settings.
    sim->setDistinctSetup (5);
    ScriptedPrompts::current().okAnswers = { true };
    imp().factoryReset();
    ASSERT_TRUE (tickHubUntil ([&] { return sim->getFactoryResets() == 1 && ! imp().getFactoryResetThread()->isThreadRunning()
                                            && syncEnded() && device().isSynced(); }, 30000));
    expectStateEqualsSimulator();
    EXPECT_EQ (state().getValue (0x40), 15);
}

TEST_F (PloverSimulatorTest, ProjectValuesGoBackToTheController)
{
    ASSERT_TRUE (connectAndSync());

    juce::ValueTree project ("root");
    project.setProperty ("PLOVER-001F", "MIXED", nullptr);
    project.setProperty ("PLOVER-002A-2", "U AB", nullptr);
    project.setProperty ("PLOVER-0021", "U A", nullptr);
    project.setProperty ("PLOVER-001E", "MIDI IN", nullptr);
    project.setProperty ("PLOVER-001D", "B", nullptr);
    project.setProperty ("PLOVER-0040", 4.0, nullptr);
    ASSERT_TRUE (device().setDeviceValues (&project));
    device().updateDevice();
    ASSERT_TRUE (tickHubUntil ([&] { return syncEnded() && device().isUpdated(); }, 30000));
    settleTraffic(); // every write on its way has reached the controller

    EXPECT_EQ (sim->getParameter (0x1F), 2);
    EXPECT_EQ (sim->getTrackValue (0x2A, 1), 7);
    EXPECT_EQ (sim->getParameter (0x21), 5);
    EXPECT_EQ (sim->getParameter (0x1D), 10);
    EXPECT_EQ (sim->getParameter (0x40), 4);

    juce::ValueTree saved ("root");
    device().getDeviceValues (saved, false);
    for (int i = 0; i < project.getNumProperties(); ++i)
        EXPECT_EQ (saved.getProperty (project.getPropertyName (i)).toString(), project.getProperty (project.getPropertyName (i)).toString());
}

//==============================================================================
class PloverFirmwareTest : public PloverSimulatorTest
{
protected:
    /** The application asks the controller into its bootloader; it comes back as the bootloader-mode device. */
    bool reachBootloader (const juce::File& firmware)
    {
        device().updateDeviceFirmwareFromFile (firmware.getFullPathName());
        return tickHubUntil ([this]
        {
            // Once the controller has restarted into its bootloader, the hub talks to that.
            if (trafficPeer() == sim.get() && sim->getBootloader() != nullptr)
                followTrafficOf (*sim->getBootloader());
            return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &bootDevice()
                   && bootDevice().getStatus() == DEVICE_READY;
        }, 60000);
    }

    void pressUpdate()
    {
        bootDevice().setStatus (FIRMWARE_UPDATING);
        bootDevice().getImplementation()->startFirmwareUpdate (&bootDevice());
    }

    DeviceStatus runUpload()
    {
        // The upload's job keeps its own time: a generous budget, and the ending read once settled, right
        // before the tick that would move the hub on from it.
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            pumpSettledUntil ([] { return false; }, 20, false); // the job's own passes go by only while no answer is on its way
            settleTraffic();
            const auto status = bootDevice().getStatus();
            if (status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED || status == DEVICE_INIT)
                return status;
            hub->tick();
        }
        return bootDevice().getStatus();
    }
};

TEST_F (PloverFirmwareTest, TheControllerRestartsIntoItsBootloaderAndTakesFilesOfEverySize)
{
    ASSERT_TRUE (connectAndSync());
    ASSERT_TRUE (reachBootloader (makeFirmware (300)));
    EXPECT_EQ (Plover::Firmware::FileLocation, (folder / "firmware-300.bin").getFullPathName());

    auto* boot = sim->getBootloader();
    ASSERT_NE (boot, nullptr);
    // One bootloader takes every upload: it stays there after each, as one whose new firmware does not start.
    sim->setStaysInBootloader (true);

    for (int size : { 300, 100, 200, 256, 5000 })
    {
        SCOPED_TRACE (size);
        ScriptedPrompts::current().reset();
        const auto file = makeFirmware (size);
        Plover::Firmware::FileLocation = file.getFullPathName();
        const auto before = boot->getFirmwareCommands().size();
        pressUpdate();
        EXPECT_EQ (runUpload(), FIRMWARE_UPDATE_DONE);
        EXPECT_TRUE (Plover::Firmware::FileLocation.isEmpty()) << "taken for the upload";

        // The upload's own messages: the restart request before and the restart after are not.
        const auto commands = boot->getFirmwareCommands();
        std::vector<uint8_t> mine;
        for (auto it = commands.begin() + (long) before; it != commands.end(); ++it)
            if (*it <= 0x05)
                mine.push_back (*it);
        ASSERT_FALSE (mine.empty());
        EXPECT_EQ (mine.front(), 0x05);
        EXPECT_EQ (mine.back(), 0x03);
        const auto uploaded = boot->getFirmwareFile();
        const auto want = bytesOfFile (file);
        ASSERT_GE (uploaded.size(), want.size());
        EXPECT_TRUE (std::equal (want.begin(), want.end(), uploaded.end() - (long) want.size()));
        // Still listed once the hub's watch is over, it is said to be still in its bootloader, and read as such.
        ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Device Update Result"); }, 60000));
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" is still in its bootloader "));
        ASSERT_TRUE (tickHubUntil ([&] { return bootDevice().getStatus() == DEVICE_READY; })) << "asked for its versions again";
    }
}

TEST_F (PloverFirmwareTest, RefusalsSilenceAMissingFileOrAnUnplugEndWithAMessage)
{
    ASSERT_TRUE (connectAndSync());
    ASSERT_TRUE (reachBootloader (makeFirmware (1000)));
    auto* boot = sim->getBootloader();
    ASSERT_NE (boot, nullptr);
    const auto firmware = makeFirmware (1000).getFullPathName();
    using F = SimBootloaderController::Failure;

    struct Case
    {
        const char* what;
        int from;
        F failure;
        juce::String path;
        DeviceStatus ending;
    };
    const Case cases[] {
        // Counted from the restart request the bootloader-mode device sends first: 05 is the 2nd, the end of 1000 bytes the 10th.
        { "refused chunk", 3, F::refusing, firmware, FIRMWARE_UPDATE_FAILED },
        { "refused end", 10, F::refusing, firmware, FIRMWARE_UPDATE_FAILED },
        { "unanswered chunk", 3, F::silent, firmware, FIRMWARE_UPDATE_FAILED },
        { "missing file", 0, F::none, (folder / "gone.bin").getFullPathName(), FIRMWARE_UPDATE_FAILED },
        { "unplugged", 4, F::unplugged, firmware, DEVICE_INIT },
    };

    int sentSoFar = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScriptedPrompts::current().reset();
        sentSoFar = (int) boot->getFirmwareCommands().size();
        boot->failFrom (c.from > 0 ? sentSoFar + c.from : 0, c.failure);
        Plover::Firmware::FileLocation = c.path;
        pressUpdate();
        EXPECT_EQ (runUpload(), c.ending);
        tickHub (2);
        EXPECT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); })) << story();
        EXPECT_FALSE (prompted ("Device Update Result"));
        if (c.failure == F::none)
        {
            const auto commands = boot->getFirmwareCommands();
            for (auto it = commands.begin() + sentSoFar; it != commands.end(); ++it)
                EXPECT_EQ (*it, 0x77) << "no firmware message for a missing file";
        }
    }
}

TEST_F (PloverFirmwareTest, AControllerThatNeverRestartsOrAMissingFileFailsTheUpdate)
{
    ASSERT_TRUE (connectAndSync());

    device().updateDeviceFirmwareFromFile ((folder / "none.bin").getFullPathName());
    tickHub (3);
    EXPECT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); })) << story();
    EXPECT_EQ (imp().getBootloaderThread(), nullptr);
    for (auto& m : received())
        EXPECT_NE (m, raw ({ 0x77 }));

    ScriptedPrompts::current().reset();
    sim->setNeverRestarts (true);
    device().updateDeviceFirmwareFromFile (makeFirmware (100).getFullPathName());
    ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); }, 30000));
    EXPECT_EQ (sim->getBootloader(), nullptr);
}
