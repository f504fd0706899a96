#include "../../solvane_core/FakeAppEnvironment.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "SimHubFixture.h"
#include "SimLark.h"
#include "SteppedSync.h"
#include "WindowedPrompts.h"
#include "compact/CompactWorkerThread.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"
#include "LarkDeviceV010000.h"
#include "project/ProjectFile.h"

using namespace Solvane;

namespace
{
SimMarten::Sequence notesOnly (SimMarten::Sequence s)
{
    for (auto& [step, st] : s.steps)
    {
        st.ratchet = 1;
        std::sort (st.notes.begin(), st.notes.end(), [] (auto& a, auto& b) { return a.note < b.note; });
    }
    return s;
}
} // namespace

/** The hub, given a device table whose Lark runs the first protocol, against the simulated Lark in its 1.0.0 mode. */
class LarkV010000SimulatorTest : public SimHubFixture<SimLark, FileUpdateService>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        CompactWorkerThread::setTickIntervalMs (2);
        deviceFactory = [] (AppEnvironment* environment)
        {
            std::vector<std::unique_ptr<Device>> devices;
            devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
            return devices;
        };
        startSimAndHub (folder.get(), juce::String (SimLark::defaultPortName), SimLark::Protocol::v010000);
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    }

    LarkDevice& device() { return dynamic_cast<LarkDevice&> (*hub->getDevice (0)); }
    LarkDeviceImpV010000& imp() { return dynamic_cast<LarkDeviceImpV010000&> (*device().getImplementation()); }

    bool synced() { return device().isSynced() && device().getStatus() == DEVICE_READY; }

    /** What went wrong when a transfer did not end: the status and what the controller received. */
    std::string trace()
    {
        juce::String text = "status " + juce::String ((int) device().getStatus()) + ", received:";
        for (auto& body : receivedBodies())
        {
            text << " [";
            for (int b : body)
                text << juce::String::toHexString (b) << " ";
            text << "]";
        }
        return text.toStdString();
    }

    /** Each sequence's length and note count on the page are what the simulated Lark holds. */
    void expectPagesHoldWhatTheControllerHolds()
    {
        auto& page = imp().getSequencerPage();
        for (int s = 0; s < 8; ++s)
        {
            const auto held = notesOnly (sim->getSequence (s));
            EXPECT_EQ ((int) (double) page.getCurrentValue (0x6B, s), held.length) << s;
            int notes = 0;
            for (auto& [step, st] : held.steps)
                notes += (int) st.notes.size();
            EXPECT_EQ (page.getGrid (s).getNumNotes(), notes) << s;
        }
    }

    std::vector<std::vector<int>> receivedBodies()
    {
        std::vector<std::vector<int>> bodies;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() > 5)
                bodies.push_back (std::vector<int> (m.getSysExData() + 5, m.getSysExData() + m.getSysExDataSize()));
        return bodies;
    }
};

TEST_F (LarkV010000SimulatorTest, ConnectingSyncsTheFixedVelocityTheSequencesAndTheirSteps)
{
    sim->setDistinctSetup (4);
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();

    // The report of 1.0.0 keeps the first-protocol implementation.
    EXPECT_EQ (imp().getVersion(), 0x010000);
    EXPECT_EQ (imp().getPageName (1), "Seq");

    std::vector<std::vector<int>> expected { { 0x00 }, { 0x74 }, { 0x2A } };
    for (int s = 0; s < 8; ++s)
        expected.push_back ({ 0x6F, s });
    for (int s = 0; s < 8; ++s)
        for (int step = 0; step < sim->getSequence (s).length; ++step)
            expected.push_back ({ 0x71, s, step });
    EXPECT_EQ (receivedBodies(), expected);

    EXPECT_EQ (imp().getSettingsPage().getGuiElemMidiValue (0x2A), sim->getParameters().at (0x2A));

    expectPagesHoldWhatTheControllerHolds();
}

TEST_F (LarkV010000SimulatorTest, LoadingWritesSettingSequencesErasesAndRecordsWithoutRatchetThenStores)
{
    sim->setDistinctSetup (7);
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    const auto project = ProjectFile::create (device());
    std::array<SimMarten::Sequence, 8> first;
    for (int s = 0; s < 8; ++s)
        first[(size_t) s] = notesOnly (sim->getSequence (s));

    sim->setDistinctSetup (11);
    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "project.Lark", device().getName(), tree).wasOk());
    ASSERT_TRUE (device().setDeviceValues (&tree));
    sim->clearReceived();
    device().updateDevice();
    ASSERT_TRUE (tickHubUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    for (int s = 0; s < 8; ++s)
    {
        const auto now = notesOnly (sim->getSequence (s));
        EXPECT_EQ ((int) now.length, (int) first[(size_t) s].length) << s;
        EXPECT_TRUE (now.steps == first[(size_t) s].steps) << "sequence " << s;
    }

    const auto bodies = receivedBodies();
    ASSERT_GT (bodies.size(), 12u);
    EXPECT_EQ (bodies[0], std::vector<int> { 0x74 });
    EXPECT_EQ (bodies[1].size(), 2u);
    EXPECT_EQ (bodies[1][0], 0x2A);

    int erases = 0, records = 0, headers = 0;
    for (auto& body : bodies)
    {
        if (body.front() == 0x6F)
        {
            EXPECT_EQ (body.size(), 5u);
            ++headers;
        }
        if (body.front() == 0x73)
            EXPECT_EQ (body, (std::vector<int> { 0x73, erases++, 0x00 }));
        if (body.front() == 0x71)
        {
            // Command, sequence, step and 24 note bytes: 32 bytes with the header, no ratchet.
            EXPECT_EQ (body.size(), 27u);
            ++records;
        }
        for (int byte : body)
            EXPECT_LE (byte, 0x7F);
    }
    EXPECT_EQ (headers, 8);
    EXPECT_EQ (erases, 8);

    int steps = 0;
    for (auto& s : first)
        steps += s.length;
    EXPECT_EQ (records, steps);
    EXPECT_EQ (bodies.back(), std::vector<int> { 0x72 });
}

namespace
{
/** A step record as the load writes it: command, sequence, step, then eight note, velocity and attribute slots. */
std::vector<int> record (int seq, int step, std::vector<int> notes = {}, std::vector<int> velocities = {},
                         std::vector<int> attributes = {})
{
    std::vector<int> body { 0x71, seq, step };
    for (auto* slots : { &notes, &velocities, &attributes })
    {
        slots->resize (8, 0);
        body.insert (body.end(), slots->begin(), slots->end());
    }
    return body;
}
} // namespace

// The whole load in the controller's order: status, fixed velocity, all eight headers (each followed by
// its pause), then per sequence its erase and its step records, a sequence of Length 0 erased only, then
// the store. Sequence 2's step holds two notes, written last placed first.
TEST_F (LarkV010000SimulatorTest, ALoadWritesEveryHeaderFirstThenErasesAndWritesEachSequenceThenStores)
{
    struct Setup
    {
        uint8_t length, gate, swing;
        std::map<int, SimMarten::Step> steps;
    };
    const Setup setups[8] = {
        { 2, 50, 54, { { 1, { 1, { { 60, 100, 3 } } } } } },
        { 0, 90, 56, {} },
        { 1, 25, 60, { { 0, { 1, { { 60, 100, 3 }, { 64, 90, 4 } } } } } },
        { 0, 10, 58, {} },
        { 0, 75, 62, {} },
        { 0, 90, 65, {} },
        { 0, 90, 68, {} },
        { 1, 75, 72, {} },
    };
    for (int s = 0; s < 8; ++s)
    {
        SimMarten::Sequence seq;
        seq.length = setups[s].length;
        seq.gate = setups[s].gate;
        seq.swing = setups[s].swing;
        seq.steps = setups[s].steps;
        sim->setSequence (s, seq);
    }
    sim->setParameter (0x2A, 99);
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();

    sim->setDistinctSetup (11);
    sim->clearReceived();
    device().updateDevice();
    ASSERT_TRUE (tickHubUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000)) << trace();
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    const std::vector<std::vector<int>> expected {
        { 0x74 },
        { 0x2A, 0x63 },
        { 0x6F, 0x00, 0x02, 0x32, 0x36 },
        { 0x6F, 0x01, 0x00, 0x5A, 0x38 },
        { 0x6F, 0x02, 0x01, 0x19, 0x3C },
        { 0x6F, 0x03, 0x00, 0x0A, 0x3A },
        { 0x6F, 0x04, 0x00, 0x4B, 0x3E },
        { 0x6F, 0x05, 0x00, 0x5A, 0x41 },
        { 0x6F, 0x06, 0x00, 0x5A, 0x44 },
        { 0x6F, 0x07, 0x01, 0x4B, 0x48 },
        { 0x73, 0x00, 0x00 },
        record (0x00, 0x00),
        record (0x00, 0x01, { 0x3C }, { 0x64 }, { 0x03 }),
        { 0x73, 0x01, 0x00 },
        { 0x73, 0x02, 0x00 },
        record (0x02, 0x00, { 0x40, 0x3C }, { 0x5A, 0x64 }, { 0x04, 0x03 }),
        { 0x73, 0x03, 0x00 },
        { 0x73, 0x04, 0x00 },
        { 0x73, 0x05, 0x00 },
        { 0x73, 0x06, 0x00 },
        { 0x73, 0x07, 0x00 },
        record (0x07, 0x00),
        { 0x72 },
    };
    EXPECT_EQ (receivedBodies(), expected) << trace();

    // The controller now holds what it held when the editor read it.
    for (int s = 0; s < 8; ++s)
    {
        const auto now = notesOnly (sim->getSequence (s));
        EXPECT_EQ ((int) now.length, (int) setups[s].length) << s;
        EXPECT_EQ ((int) now.gate, (int) setups[s].gate) << s;
        EXPECT_EQ ((int) now.swing, (int) setups[s].swing) << s;
        EXPECT_EQ (now.steps.size(), setups[s].steps.size()) << s;
    }
    EXPECT_EQ (sim->getParameter (0x2A), 99);
}

TEST_F (LarkV010000SimulatorTest, NotesTheControllerAddsAndRemovesSendNothingBack)
{
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    sim->clearReceived();

    ASSERT_TRUE (sim->sendAddNote (1, 2, 64));
    ASSERT_TRUE (tickHubUntil ([this] { return imp().getSequencerPage().getGrid (1).getNote (63, 2.0f) != nullptr; }));
    auto* note = imp().getSequencerPage().getGrid (1).getNote (63, 2.0f);
    EXPECT_EQ (SequencerMessages::velocityByte (note->velocity), 100);

    ASSERT_TRUE (sim->sendDeleteNote (1, 2, 64));
    ASSERT_TRUE (tickHubUntil ([this] { return imp().getSequencerPage().getGrid (1).getNumNotes() == 0; }));
    pumpMessages (20);
    EXPECT_TRUE (receivedBodies().empty());
}

TEST_F (LarkV010000SimulatorTest, ASequenceFileFromTabOneImportsIntoTabFiveAndBadFilesAreRefused)
{
    sim->setDistinctSetup (3);
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    auto& page = imp().getSequencerPage();
    const auto file = folder.get().getChildFile ("one.Lark.seq");

    ScriptedPrompts::current().fileAnswers = { folder.get().getChildFile ("one") }; // the extension is added
    page.exportSequence (0);
    ASSERT_TRUE (file.existsAsFile());

    // Exporting onto the file again asks, and Replace replaces it.
    const auto size = file.getSize();
    ScriptedPrompts::current().fileAnswers = { file };
    ScriptedPrompts::current().okAnswers = { true };
    page.exportSequence (0);
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("File already exists"));
    EXPECT_EQ (file.getSize(), size);

    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    page.importSequence (4);
    ASSERT_TRUE (tickHubUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after
    EXPECT_TRUE (notesOnly (sim->getSequence (4)).steps == notesOnly (sim->getSequence (0)).steps);
    EXPECT_EQ (page.getGrid (4).getNumNotes(), page.getGrid (0).getNumNotes());

    sim->clearReceived();
    const auto project = folder.get().getChildFile ("project.Lark");
    ASSERT_TRUE (ProjectFile::save (device(), project).wasOk());
    const auto garbage = folder.get().getChildFile ("garbage.Lark.seq");
    garbage.replaceWithText ("not a tree");
    const int notesBefore = page.getGrid (1).getNumNotes();

    for (auto bad : { project, garbage, folder.get().getChildFile ("missing.Lark.seq") })
    {
        ScriptedPrompts::current().reset();
        ScriptedPrompts::current().fileAnswers = { bad };
        page.importSequence (1);
        pumpMessages (50);
        EXPECT_TRUE (pumpSettledUntil ([this] { return prompted ("Cannot import sequence"); }, 30000, false)) << bad.getFileName();
    }
    EXPECT_EQ (page.getGrid (1).getNumNotes(), notesBefore);
    EXPECT_EQ (sim->getNumReceived(), 0);
}

// The first firmware holds 64 notes a sequence: the notes of a file past them are left out as such, and
// said so once the write has ended, beside what the controller now holds.
TEST_F (LarkV010000SimulatorTest, AnImportPastTheNotesASequenceHoldsSaysSo)
{
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    auto& page = imp().getSequencerPage();
    const auto file = folder.get().getChildFile ("full.Lark.seq");
    ScriptedPrompts::current().fileAnswers = { file };
    page.exportSequence (0);

    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    juce::String error;
    auto tree = SequencerPage::parseSequenceFile (data.getData(), data.getSize(), error);
    ASSERT_TRUE (tree.isValid()) << error;

    juce::Array<juce::var> notes;
    for (int step = 0; step < 64; ++step)
        notes.add (juce::Array<juce::var> { 60, (double) step, 1.0, 3 });
    notes.add (juce::Array<juce::var> { 62, 5.0, 1.0, 3 });
    notes.add (juce::Array<juce::var> { 63, 6.0, 1.0, 3 });
    tree.setProperty ("notes", notes, nullptr);
    tree.setProperty ("Lark-0048", 64.0, nullptr); // the length: every step
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        tree.writeToStream (out);
    }

    ScriptedPrompts::current().reset();
    ScriptedPrompts::current().fileAnswers = { file };
    page.importSequence (3);
    ASSERT_TRUE (tickHubUntil ([] { return ScriptedPrompts::current().wasShown ("Sequence imported"); }, 60000)) << trace();
    EXPECT_EQ (ScriptedPrompts::current().shown.back().message,
               "2 notes of the file were left out: 2 past the 64 notes a sequence holds. The other 64 were sent to the controller.");
    EXPECT_EQ (page.getGrid (3).getNumNotes(), 64);
}

TEST_F (LarkV010000SimulatorTest, ASyncThatSpendsItsTriesIsReportedIncompleteAndNotSynced)
{
    sim->setDistinctSetup (5);
    sim->setBehaviourAt (0x71, 1, SimController::Behaviour::silent);
    ASSERT_TRUE (tickHubUntil ([this] { return prompted ("Sync Incomplete"); }, 120000));
    EXPECT_FALSE (device().isSynced());
}

// What the Lark answers late (after four fifths of the hub's time-out) still counts for the request it
// answers, so the sync misses nothing. Counted in passes and hub ticks, not timed.
TEST_F (LarkV010000SimulatorTest, ASlowControllerIsReadWholeOnACountedClock)
{
    CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    sim->setDistinctSetup (5, 3);
    sim->setBehaviour (SimController::Behaviour::slow);
    sim->setSlowDelay (2400);

    SteppedSync stepped (*hub, *sim, device(), [this]() -> WorkerJob* { return imp().getSyncJob(); },
                         CompactWorkerThread::defaultTickIntervalMs);
    hub->tick();
    ASSERT_TRUE (stepped.stepUntil ([this] { return synced(); }, 20000)) << trace();

    EXPECT_EQ (imp().getSyncJob()->getUnanswered(), 0);
    EXPECT_FALSE (imp().getSyncJob()->isIncomplete());
    EXPECT_EQ (hub->getAnswerTimeouts(), 0);
    EXPECT_EQ (imp().getSettingsPage().getGuiElemMidiValue (0x2A), sim->getParameters().at (0x2A));

    expectPagesHoldWhatTheControllerHolds();
}

// Pulled out mid-sync or mid-load: the hub lets the Lark go, nothing claims to be synced or loaded,
// and once it is back it is found and read again.
TEST_F (LarkV010000SimulatorTest, AControllerUnpluggedMidSyncOrMidLoadIsDroppedAndFoundAgain)
{
    sim->setDistinctSetup (5);
    sim->unplugAt (0x71, 3);
    ASSERT_TRUE (tickHubUntil ([&] { return ! sim->isPlugged() && hub->getCurrentDevice() == nullptr; }, 30000)) << trace();
    EXPECT_FALSE (device().isSynced());

    ASSERT_TRUE (sim->replug());
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();

    int headersSoFar = 0;
    for (auto& body : receivedBodies())
        headersSoFar += body.front() == 0x6F ? 1 : 0;
    sim->unplugAt (0x6F, headersSoFar + 2); // the load's second header
    device().updateDevice();
    ASSERT_TRUE (tickHubUntil ([&] { return ! sim->isPlugged() && hub->getCurrentDevice() == nullptr; }, 30000)) << trace();
    EXPECT_FALSE (device().isUpdated());

    ASSERT_TRUE (sim->replug());
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    EXPECT_EQ (imp().getVersion(), 0x010000);
}

// The Cancel button of the progress window: the job ends cancelled and neither flag is left set.
TEST_F (LarkV010000SimulatorTest, CancellingTheSyncOrTheLoadWindowEndsTheJobCancelled)
{
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();

    const WindowedPrompts prompts;
    CompactWorkerThread::setTickIntervalMs (3600000); // the job stays still: only its window is acted on

    struct Case
    {
        const char* title;
        std::function<void()> start;
        std::function<bool()> flag;
    };
    const Case cases[] = {
        { "Syncing...", [this] { device().sync(); }, [this] { return device().isSynced(); } },
        { "Loading", [this] { device().updateDevice(); }, [this] { return device().isUpdated(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        c.start();

        juce::AlertWindow* window = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr && window->isShowing(); }));
        EXPECT_EQ (window->getName(), c.title);

        window->exitModalState (0); // what its Cancel button does
        ASSERT_TRUE (pumpUntil ([] { return modalAlertWindow() == nullptr; }));
        EXPECT_TRUE (pumpUntil ([this] { return device().getStatus() == DEVICE_JOB_CANCELLED; }, 60000));
        EXPECT_FALSE (c.flag());
        // A job's end is logged however it ended, with what its box said.
        const auto ended = juce::String (c.title).trimCharactersAtEnd (".") + " ended (" + hub->getEnvironment().describeController (device())
                           + "): cancelled";
        int logged = 0;
        for (const auto& line : log.getLines())
            logged += line.startsWith (ended) ? 1 : 0;
        EXPECT_EQ (logged, 1) << log.getLines().joinIntoString ("\n");
        device().stopSync();
        device().setStatus (DEVICE_READY);
    }
}

// Both pages as the hub shows them: each in its own viewport, scroll bars right and at the top, the
// hand-laid page keeping its size; the Seq page's notes and help text carry no ratchet (the 1.0 steps have none).
TEST_F (LarkV010000SimulatorTest, ThePagesScrollInTheirViewportsAndTheSeqPageShowsNoRatchet)
{
    hub->setSize (1000, 700);
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();

    auto* shown = dynamic_cast<juce::Viewport*> (hub->getShownPage());
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->getViewedComponent(), &imp().getSettingsPage());
    EXPECT_EQ (imp().getSettingsPage().getWidth(), 1200);
    EXPECT_EQ (imp().getSettingsPage().getHeight(), 1200);
    EXPECT_LT (shown->getHeight(), 1200);
    EXPECT_TRUE (shown->getVerticalScrollBar().isVisible());
    EXPECT_TRUE (shown->getHorizontalScrollBar().isVisible());
    EXPECT_EQ (shown->getHorizontalScrollBar().getY(), 0) << "at the top";
    EXPECT_EQ (shown->getVerticalScrollBar().getRight(), shown->getWidth()) << "on the right";
    pictures::keep (hub->createComponentSnapshot (hub->getLocalBounds()), "LARK_SCREENSHOT_DIR", "lark10-hub-settings.png");

    hub->changeDevicePage (1);
    auto* seqView = dynamic_cast<juce::Viewport*> (hub->getShownPage());
    ASSERT_NE (seqView, nullptr);
    EXPECT_EQ (seqView->getViewedComponent(), &imp().getSequencerPage());
    EXPECT_EQ (imp().getPage (1), seqView) << "the same viewport on every request";

    // A step the controller reports, with its notes in view.
    auto& page = imp().getSequencerPage();
    ASSERT_TRUE (sim->send (SimLark::makeMessage (0x6F, { 0x00, 0x08, 0x5A, 0x36 })));
    ASSERT_TRUE (sim->send (SimLark::makeMessage (0x71, { 0x00, 0x02, 0x3C, 0x7F, 0x03 })));
    auto& grid = page.getGrid (0);
    ASSERT_TRUE (tickHubUntil ([&] { return grid.getNote (67, 2.0f) != nullptr; }));
    grid.viewport->setViewPosition (0, 60 * grid.rowHeight);
    pumpMessages (50);
    pictures::keep (hub->createComponentSnapshot (hub->getLocalBounds()), "LARK_SCREENSHOT_DIR", "lark10-hub-seq.png");

    // The note looks the same whatever ratchet it carries, and Alt + right click changes none and sends nothing.
    auto* note = grid.getNote (67, 2.0f);
    const auto before = note->createComponentSnapshot (note->getLocalBounds());
    note->ratchet = 3;
    const auto after = note->createComponentSnapshot (note->getLocalBounds());
    EXPECT_EQ (screen::countDifferentPixels (before, after, 0), 0);
    note->ratchet = 1;

    sim->clearReceived();
    const auto at = note->getLocalBounds().getCentre();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                                  juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::rightButtonModifier),
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, note, note, now, at.toFloat(),
                                  now, 1, false);
    note->mouseDown (click);
    note->mouseUp (click);
    pumpMessages (50);
    EXPECT_EQ (note->ratchet, 1);
    EXPECT_EQ (sim->getNumReceived(), 0);

    // The help names the gestures there are, right of Export on a bar with room for it; where the
    // ratchet's line would stand is the bar's own colour.
    auto& bar = page.getSequence (0).getTabBar();
    bar.setSize (1600, bar.getHeight());
    const auto help = bar.createComponentSnapshot (bar.getLocalBounds());
    pictures::keep (help, "LARK_SCREENSHOT_DIR", "lark10-seq-bar.png");
    EXPECT_GT (pictures::countColours (help.getClippedImage ({ 1340, 26, 200, 14 })), 1) << "the velocity line is drawn";
    // (Below the velocity line's descenders, across the height of a capital of the line beneath.)
    EXPECT_EQ (pictures::countColours (help.getClippedImage ({ 1340, 43, 200, 9 })), 1) << "no ratchet line";
}

//==============================================================================
/** The whole application over the simulated Lark 1.0: menus, commands and project files. */
class LarkV010000ShellTest : public LarkV010000SimulatorTest
{
protected:
    void SetUp() override
    {
        LarkV010000SimulatorTest::SetUp();
        useShell();
    }

    bool invoke (juce::CommandID id) { return shell->invoke (id); }
    bool loaded() { return device().isUpdated() && device().getStatus() == DEVICE_READY; }
};

// File > Load writes the project whole; a project stands for all eight sequences, so one it does not
// hold is emptied on the page and on the controller. A cancelled chooser or a bad file changes nothing.
TEST_F (LarkV010000ShellTest, FileLoadWritesTheProjectAndEmptiesTheSequencesItDoesNotHold)
{
    sim->setDistinctSetup (3);
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    std::array<SimMarten::Sequence, 8> saved;
    for (int s = 0; s < 8; ++s)
        saved[(size_t) s] = notesOnly (sim->getSequence (s));
    ASSERT_FALSE (saved[2].steps.empty());

    const auto whole = folder.get().getChildFile ("whole.Lark");
    ScriptedPrompts::current().fileAnswers = { whole };
    ASSERT_TRUE (invoke (MainComponent::saveAsCmd));
    ASSERT_TRUE (whole.existsAsFile());

    // The same project without its third sequence.
    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::load (whole, device(), tree).wasOk());
    tree.removeChild (tree.getChildWithName ("Seq3"), nullptr);
    const auto partial = folder.get().getChildFile ("partial.Lark");
    {
        juce::FileOutputStream out (partial);
        ASSERT_TRUE (out.openedOk());
        tree.writeToStream (out);
    }

    // Another setup on the controller and on the pages.
    sim->setDistinctSetup (9);
    device().sync();
    ASSERT_TRUE (tickHubUntil ([this] { return synced(); }, 60000)) << trace();
    auto& page = imp().getSequencerPage();
    const int shownNotes = page.getGrid (1).getNumNotes();

    // Nothing chosen, then a file that is no project: nothing is written and the pages stay as they were.
    const auto garbage = folder.get().getChildFile ("garbage.Lark");
    garbage.replaceWithText ("not a project");
    sim->clearReceived();
    for (auto answer : { juce::File(), garbage })
    {
        ScriptedPrompts::current().reset();
        if (answer != juce::File())
            ScriptedPrompts::current().fileAnswers = { answer };
        ASSERT_TRUE (invoke (MainComponent::loadCmd));
        pumpMessages (50);
        if (answer != juce::File())
            EXPECT_TRUE (pumpSettledUntil ([this] { return prompted ("Load Project"); }, 30000, false)) << answer.getFileName();
        EXPECT_EQ (prompted ("Load Project"), answer != juce::File()) << answer.getFileName();
    }
    EXPECT_EQ (sim->getNumReceived(), 0);
    EXPECT_EQ (page.getGrid (1).getNumNotes(), shownNotes);

    ScriptedPrompts::current().reset();
    ScriptedPrompts::current().fileAnswers = { partial };
    ASSERT_TRUE (invoke (MainComponent::loadCmd));
    ASSERT_TRUE (tickHubUntil ([this] { return loaded(); }, 60000)) << trace();
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    EXPECT_EQ (page.getGrid (2).getNumNotes(), 0);
    EXPECT_EQ ((int) (double) page.getCurrentValue (0x6B, 2), 0);

    for (int s = 0; s < 8; ++s)
    {
        const auto now = notesOnly (sim->getSequence (s));
        if (s == 2)
        {
            EXPECT_EQ ((int) now.length, 0);
            EXPECT_TRUE (now.steps.empty());
            continue;
        }
        EXPECT_EQ ((int) now.length, (int) saved[(size_t) s].length) << s;
        EXPECT_TRUE (now.steps == saved[(size_t) s].steps) << "sequence " << s;
    }
}

// The Loading window's bar, pass by pass on a counted clock at the product's 100 ms: it rises from 0 to 100 % once,
// moves through each header's 500 ms pause, and has reached each stage's share when that stage's last write is out;
// the job ends at the pass after its last write (the store), its pauses kept and none added.
TEST_F (LarkV010000SimulatorTest, TheLoadingBarRisesOnceThroughEveryStageAndTheJobEndsWithItsLastWrite)
{
    // The counted clock counts the traffic from the first message on: the sync at connection runs on it too.
    CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    sim->setDistinctSetup (7);
    SteppedSync stepped (*hub, *sim, device(), [this]() -> WorkerJob* { return imp().getSyncJob(); },
                         CompactWorkerThread::defaultTickIntervalMs);
    hub->tick();
    ASSERT_TRUE (stepped.stepUntil ([this] { return synced(); }, 20000)) << trace();
    int steps = 0;
    for (int s = 0; s < 8; ++s)
        steps += sim->getSequence (s).length;
    ASSERT_GT (steps, 0);

    sim->clearReceived();
    device().updateDevice();
    auto* job = imp().getSyncJob();
    ASSERT_NE (job, nullptr);

    // Per pass: the bar and the messages the controller has had.
    std::vector<double> bar;
    std::vector<size_t> received;
    while (! (device().isUpdated() && device().getStatus() == DEVICE_READY))
    {
        ASSERT_LT (bar.size(), 1000u) << trace();
        stepped.step();
        bar.push_back (job->getProgress());
        received.push_back (receivedBodies().size());
    }

    // Units of the load: the status answer, the one setting, eight headers each with its five pause passes, each
    // step record, each sequence's closing pass (its erase when empty), the pass after the last and the store.
    const double units = 1 + 1 + 8 * 6 + steps + 8 + 2;
    const auto passWhen = [&] (size_t messages)
    {
        return (size_t) (std::find_if (received.begin(), received.end(), [&] (size_t n) { return n >= messages; }) - received.begin());
    };

    EXPECT_DOUBLE_EQ (bar[0], 0.0) << "the status request is out, unanswered";
    EXPECT_DOUBLE_EQ (bar[passWhen (2)], 2 / units) << "the status answer and the setting";
    for (size_t i = 1; i < bar.size(); ++i)
        EXPECT_GE (bar[i], bar[i - 1]) << "pass " << i;

    // Each header goes out six passes after the one before, the bar moving at each pass of its pause.
    for (int header = 0; header < 8; ++header)
    {
        SCOPED_TRACE (header);
        const auto at = passWhen ((size_t) (3 + header));
        ASSERT_LT (at + 5, bar.size());
        EXPECT_EQ (receivedBodies()[(size_t) (2 + header)].front(), 0x6F);
        EXPECT_EQ (at, passWhen (3) + 6 * (size_t) header) << "500 ms after the one before, as the Lark needs";
        for (size_t pause = 0; pause <= 5; ++pause)
            EXPECT_DOUBLE_EQ (bar[at + pause], (3 + 6 * header + (int) pause) / units);
    }

    // The store is the last message and its pass brings the bar to 100 %; the next pass ends the job.
    const auto bodies = receivedBodies();
    EXPECT_EQ (bodies.back(), std::vector<int> { 0x72 });
    const auto storePass = passWhen (bodies.size());
    EXPECT_DOUBLE_EQ (bar[storePass], 1.0);
    EXPECT_DOUBLE_EQ (bar[storePass - 1], (units - 1) / units);
    EXPECT_EQ (bar.size(), storePass + 2) << "ended at the pass after the store";
    EXPECT_EQ (bar.size(), (size_t) (2 + 1 + 8 * 6 + steps + 8 + 2 + 1)) << "passes: the work and the pauses, nothing more";
}

// The Syncing window's bar, the same job reading: the step stage's size is known only once the headers are
// answered, and the bar still rises once to 100 %, never going back when it is.
TEST_F (LarkV010000SimulatorTest, TheSyncingBarRisesOnceThoughTheStepsAreCountedOnlyOnceTheHeadersAreIn)
{
    CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
    sim->setDistinctSetup (5, 3);
    SteppedSync stepped (*hub, *sim, device(), [this]() -> WorkerJob* { return imp().getSyncJob(); },
                         CompactWorkerThread::defaultTickIntervalMs);
    hub->tick();

    double last = 0.0;
    int passes = 0;
    while (! synced())
    {
        ASSERT_LT (++passes, 5000) << trace();
        stepped.step();
        if (auto* job = imp().getSyncJob())
        {
            EXPECT_GE (job->getProgress(), last) << "pass " << passes;
            last = job->getProgress();
        }
    }
    EXPECT_DOUBLE_EQ (last, 1.0);
}
