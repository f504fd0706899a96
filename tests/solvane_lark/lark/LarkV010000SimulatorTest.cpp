#include "../../solvane_core/FakeAppEnvironment.h"
#include "SimHubFixture.h"
#include "SimLark.h"
#include "compact/CompactWorkerThread.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"
#include "project/ProjectFile.h"

using namespace Solvane;

namespace
{
/** The Lark as a test builds it with its first-protocol implementation: the application never does. */
class LarkDeviceV010000 : public LarkDevice
{
public:
    explicit LarkDeviceV010000 (AppEnvironment* environment) : LarkDevice (new LarkDeviceImpV010000 (environment)) {}

protected:
    std::unique_ptr<LarkDeviceImp> createImplementation (AppEnvironment* environment) override
    {
        return std::make_unique<LarkDeviceImpV010000> (environment);
    }
};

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
    pumpMessages (50);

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

    // Exporting onto the file again replaces it.
    const auto size = file.getSize();
    ScriptedPrompts::current().fileAnswers = { file };
    page.exportSequence (0);
    EXPECT_EQ (file.getSize(), size);

    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    page.importSequence (4);
    ASSERT_TRUE (tickHubUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }));
    pumpMessages (50);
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
        EXPECT_TRUE (prompted ("Cannot import sequence")) << bad.getFileName();
    }
    EXPECT_EQ (page.getGrid (1).getNumNotes(), notesBefore);
    EXPECT_EQ (sim->getNumReceived(), 0);
}

TEST_F (LarkV010000SimulatorTest, ASyncThatSpendsItsTriesIsReportedIncompleteAndNotSynced)
{
    sim->setDistinctSetup (5);
    sim->setBehaviourAt (0x71, 1, SimController::Behaviour::silent);
    ASSERT_TRUE (tickHubUntil ([this] { return prompted ("Sync incomplete"); }, 120000));
    EXPECT_FALSE (device().isSynced());
}
