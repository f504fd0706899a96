#include "../../solvane_core/FakeAppEnvironment.h"
#include "KeyStrokes.h"
#include "SimLark.h"
#include "WindowedPrompts.h"
#include "XEventQueue.h"
#include "../../solvane_core/sequencer/SequencerSimFixture.h"
#include "lark/LarkDescriptor.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"
#include "project/ProjectFile.h"

using namespace Solvane;

namespace
{
constexpr int larkIndex = 0;

// The settings sync list as the protocol lists it.
const std::vector<int> settingsOrder { 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0D, 0x0B, 0x0C, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19,
                                       0x29, 0x2A, 0x28, 0x20, 0x23, 0x22, 0x24, 0x25, 0x2B, 0x27, 0x21, 0x26, 0x2D, 0x2C, 0x47, 0x46,
                                       0x4A, 0x4C, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x67, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57 };

SimMarten::Sequence normalised (SimMarten::Sequence s)
{
    for (auto& [step, st] : s.steps)
        std::sort (st.notes.begin(), st.notes.end(), [] (auto& a, auto& b) { return a.note < b.note; });
    return s;
}
} // namespace

class LarkSimulatorTest : public SequencerSimFixture<SimLark, FileUpdateService, LarkDevice, LarkDeviceImpV010100, LarkDevice>
{
protected:
    LarkSimulatorTest() : SequencerSimFixture (larkIndex, larkIndex) {}

    bool connectAndSync()
    {
        hub->tick();
        return waitUntil ([this] { return device().isSynced() && device().getStatus() == DEVICE_READY; });
    }

    bool waitUntil (std::function<bool()> done, int timeoutMs = 30000)
    {
        return tickHubUntil (done, timeoutMs); // settled ticks; only time in which nothing moved counts
    }

    /** What the controller received after the header, message by message. */
    std::vector<std::vector<int>> receivedBodies()
    {
        std::vector<std::vector<int>> bodies;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() > 5)
                bodies.push_back (std::vector<int> (m.getSysExData() + 5, m.getSysExData() + m.getSysExDataSize()));
        return bodies;
    }

    std::map<uint8_t, uint8_t> pageSettings()
    {
        std::map<uint8_t, uint8_t> values;
        for (int c : settingsOrder)
            values[(uint8_t) c] = imp().getSettingsPage().getGuiElemMidiValue (c);
        return values;
    }

    std::array<SimMarten::Sequence, 8> editorSequences()
    {
        std::array<SimMarten::Sequence, 8> result;
        auto& page = imp().getSequencerPage();

        for (int s = 0; s < 8; ++s)
        {
            auto& r = result[(size_t) s];
            r.length = (uint8_t) (int) (double) page.getCurrentValue (0x6B, s);
            for (int step = 0; step < 64; ++step)
            {
                unsigned char record[25] = {};
                page.fillStepRecord (s, step, record);
                SimMarten::Step st;
                st.ratchet = record[24];
                for (int i = 7; i >= 0; --i)
                    if (record[16 + i] != 0)
                        st.notes.push_back ({ record[i], record[8 + i], record[16 + i] });
                if (! st.notes.empty())
                    r.steps[step] = st;
            }
        }
        return result;
    }

    /** A sequence file of 64 steps, one note on each and seven more on step 0, exported from the
        third tab, with three notes more that no tab can take: a ninth on step 0, one on row 300
        and one on step -3. */
    juce::File crowdedSequenceFile()
    {
        auto& page = imp().getSequencerPage();
        page.setComponentByValue (2, 0x6B, 64.0);
        for (int step = 0; step < 64; ++step)
            page.addNote (2, 60, (float) step, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);
        for (int row = 61; row < 68; ++row)
            page.addNote (2, row, 0.0f, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);

        const auto file = folder.get().getChildFile ("crowded.Larkseq");
        ScriptedPrompts::current().fileAnswers = { file };
        page.exportSequence (2);

        juce::MemoryBlock data;
        file.loadFileAsData (data);
        juce::String error;
        auto tree = SequencerPage::parseSequenceFile (data.getData(), data.getSize(), error);
        auto notes = *tree.getProperty ("notes").getArray();
        const auto like = [&] (int row, double start)
        {
            auto values = *notes[0].getArray();
            values.set (0, row);
            values.set (1, start);
            return juce::var (values);
        };
        notes.add (like (68, 0.0));
        notes.add (like (300, 5.0));
        notes.add (like (60, -3.0));
        tree.setProperty ("notes", notes, nullptr);

        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.truncate();
        tree.writeToStream (out);
        return file;
    }

    juce::Component* progressWindow()
    {
        auto* thread = imp().getSyncThread();
        return thread != nullptr ? thread->getProgressWindow() : nullptr;
    }

    int notesOf (const SimMarten::Sequence& sequence)
    {
        int n = 0;
        for (auto& [step, st] : sequence.steps)
            n += (int) st.notes.size();
        return n;
    }
};

TEST_F (LarkSimulatorTest, ConnectingReadsEverythingInOrderAndThePagesAgree)
{
    sim->setDistinctSetup (4);
    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010100);
    EXPECT_EQ (imp().getPageName (0), "Settings");
    EXPECT_EQ (imp().getPageName (1), "Sequences");

    // Product, bootloader status, the 47 settings, eight sequence headers, then each step up to each length.
    std::vector<std::vector<int>> expected { { 0x00 }, { 0x74 } };
    for (int c : settingsOrder)
        expected.push_back ({ c });
    for (int s = 0; s < 8; ++s)
        expected.push_back ({ 0x6F, s });
    for (int s = 0; s < 8; ++s)
        for (int step = 0; step < sim->getSequence (s).length; ++step)
            expected.push_back ({ 0x71, s, step });

    EXPECT_EQ (receivedBodies(), expected);
    EXPECT_EQ (pageSettings(), sim->getParameters());

    const auto shown = editorSequences();
    for (int s = 0; s < 8; ++s)
    {
        auto held = normalised (sim->getSequence (s));
        auto seen = normalised (shown[(size_t) s]);
        EXPECT_EQ (seen.length, held.length) << s;
        EXPECT_TRUE (seen.steps == held.steps) << "sequence " << s;
    }
}

TEST_F (LarkSimulatorTest, AControllerInItsBootloaderEndsTheSync)
{
    sim->setMode (SimCompactController::Mode::bootloader);
    hub->tick();
    ASSERT_TRUE (waitUntil ([this] { return device().getGlobalStatus() == DEVICE_MODE_BOOTLOADER; }, 20000));
    EXPECT_FALSE (device().isSynced());
}

TEST_F (LarkSimulatorTest, AStatusPollLeftUnansweredIsTriedThreeTimesThenTheLarkReconnects)
{
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (waitUntil ([this] { return device().getStatus() == DEVICE_RECONNECT; }, 60000));

    int polls = 0;
    for (auto& body : receivedBodies())
        polls += body == std::vector<int> { 0x74 } ? 1 : 0;
    EXPECT_GE (polls, 3) << "three tries, each re-sent while it waits";
    EXPECT_FALSE (device().isSynced());
}

struct SettingEdit
{
    const char* element;
    const char* choice; // combo box text; empty for a slider
    double value;
    std::vector<int> expected; // after the header
    const char* description;
};

TEST_F (LarkSimulatorTest, SettingsEditsGoOutAtOnceAsOneMessage)
{
    ASSERT_TRUE (connectAndSync());

    const SettingEdit edits[] {
        { "Settings_Thru", "On", 0, { 0x08, 0x01 }, "MIDI Channel Settings Thru" },
        { "Settings_InChannel", "16", 0, { 0x07, 0x0F }, "MIDI Channel Settings In Channel" },
        { "Transposition_InputChannel", "None", 0, { 0x21, 0x7E }, "Transposition Input Channel" },
        { "Mod_MaxVoltage", "12 V", 0, { 0x4F, 0x0C }, "Gate Max Voltage" },
        { "Settings_OutChannel", "16", 0, { 0x16, 0x0F }, "Output Channel" },
        { "Transposition_Latch", "OFF", 0, { 0x26, 0x01 }, "Transposition Latch" },
        { "LED_Slider", "", 90, { 0x57, 90 }, "Luminosity" },
    };

    auto& panel = imp().getSettingsPage().getPanel();

    for (const auto& e : edits)
    {
        sim->clearReceived();
        juce::Component* widget = nullptr;
        for (auto* child : panel.getChildren())
            if (child->getName() == e.element)
                widget = child;
        ASSERT_NE (widget, nullptr) << e.element;

        if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
        {
            bool found = false;
            for (int i = 0; i < combo->getNumItems() && ! found; ++i)
                if (combo->getItemText (i) == e.choice)
                {
                    combo->setSelectedItemIndex (i, juce::sendNotificationSync);
                    found = true;
                }
            ASSERT_TRUE (found) << e.choice;
        }
        else
        {
            dynamic_cast<juce::Slider&> (*widget).setValue (e.value, juce::sendNotificationSync);
        }

        ASSERT_TRUE (waitUntil ([&] { return sim->getNumReceived() >= 1; }, 5000)) << e.element;
        pumpMessages (50);
        EXPECT_EQ (receivedBodies(), std::vector<std::vector<int>> { e.expected }) << e.element;
    }
}

TEST_F (LarkSimulatorTest, DependentWidgetsFollowTheirModeWhoeverChangesIt)
{
    ASSERT_TRUE (connectAndSync());
    auto& panel = imp().getSettingsPage().getPanel();
    using E = LarkDevSetV010100Types::LarkDevSetV010100ElemType;

    // A controller report changes the mode: its dependants follow, and nothing is sent back.
    sim->clearReceived();
    ASSERT_TRUE (sim->send (SimLark::makeMessage (0x46, { 0x01 })));
    ASSERT_TRUE (sim->send (SimLark::makeMessage (0x60, { 0x03 })));
    ASSERT_TRUE (pumpSettledUntil ([&]
                                   {
                                       return panel.getCombo ((int) E::Pitch_Output)->getSelectedId() == 2
                                              && panel.getSlider ((int) E::TrasportStop_CCnum)->isVisible();
                                   }, 30000, false))
        << "both reports reached the page";
    pumpMessages (300); // anything sent back has had its time

    imp().enablePages (true); // as the hub does for the shown controller
    EXPECT_EQ (panel.getCombo ((int) E::Pitch_Output)->getSelectedId(), 2);
    EXPECT_FALSE (panel.getCombo ((int) E::Pitch_OneVMidiNote)->isEnabled());
    EXPECT_TRUE (panel.getCombo ((int) E::Pitch_ZeroVMidiNote)->isEnabled());
    EXPECT_TRUE (panel.getSlider ((int) E::TrasportStop_CCnum)->isVisible());
    EXPECT_EQ (sim->getNumReceived(), 0) << "a report is not echoed";
}

TEST_F (LarkSimulatorTest, StatusReportsShowClockSourceAndTempo)
{
    ASSERT_TRUE (connectAndSync());
    auto& page = imp().getSettingsPage();
    using E = LarkDevSetV010100Types::LarkDevSetV010100ElemType;

    ASSERT_TRUE (sim->sendClockSource (3));
    ASSERT_TRUE (sim->sendTempo (120.0f));
    EXPECT_TRUE (pumpSettledUntil ([&]
                                   {
                                       return page.getGuiElementVal (E::Status_SynchMode, false).toString() == "USB"
                                              && page.getGuiElementVal (E::Status_BPM, false).toString() == "120.0";
                                   }, 30000, false));

    EXPECT_EQ (page.getGuiElementVal (E::Status_SynchMode, false).toString(), "USB");
    EXPECT_EQ (page.getGuiElementVal (E::Status_BPM, false).toString(), "120.0");

    ASSERT_TRUE (sim->sendClockSource (7));
    EXPECT_TRUE (pumpSettledUntil ([&] { return page.getGuiElementVal (E::Status_SynchMode, false).toString().isEmpty(); }, 30000, false));
    EXPECT_EQ (page.getGuiElementVal (E::Status_SynchMode, false).toString(), "");
}

TEST_F (LarkSimulatorTest, LoadingAProjectWritesItWholeToTheController)
{
    sim->setDistinctSetup (7);
    ASSERT_TRUE (connectAndSync());
    const auto project = ProjectFile::create (device());
    const auto firstSettings = sim->getParameters();
    const auto firstSequences = sim->getSequences();

    sim->setDistinctSetup (11);
    device().sync();
    ASSERT_TRUE (waitUntil ([&] { return device().isSynced() && device().getStatus() == DEVICE_READY; }));
    ASSERT_NE (sim->getParameters(), firstSettings);

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "project.Lark", device().getName(), tree).wasOk());
    ASSERT_TRUE (device().setDeviceValues (&tree));
    sim->clearReceived();
    device().updateDevice();
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    EXPECT_EQ (sim->getParameters(), firstSettings);
    for (int s = 0; s < 8; ++s)
    {
        const auto now = normalised (sim->getSequence (s)), was = normalised (firstSequences[(size_t) s]);
        EXPECT_EQ ((int) now.length, (int) was.length) << s;
        EXPECT_EQ ((int) now.gate, (int) was.gate) << s;
        EXPECT_EQ ((int) now.swing, (int) was.swing) << s;
        EXPECT_TRUE (now.steps == was.steps) << "sequence " << s;
    }

    // The status poll, then the 47 settings in their sync order, each in its set form.
    const auto bodies = receivedBodies();
    ASSERT_GT (bodies.size(), 48u);
    EXPECT_EQ (bodies[0], std::vector<int> { 0x74 });
    for (size_t i = 0; i < settingsOrder.size(); ++i)
    {
        EXPECT_EQ (bodies[i + 1].size(), 2u);
        EXPECT_EQ (bodies[i + 1][0], settingsOrder[i]);
    }

    // Each sequence is erased with the padded erase before its header is written.
    int erases = 0;
    for (auto& body : receivedBodies())
        if (body.front() == 0x73)
        {
            EXPECT_EQ (body, (std::vector<int> { 0x73, erases, 0x00 }));
            ++erases;
        }
    EXPECT_EQ (erases, 8);
}

TEST_F (LarkSimulatorTest, ATreeWithoutLarkDataIsRefusedAndChangesNothing)
{
    ASSERT_TRUE (connectAndSync());
    const auto before = pageSettings();
    const int notes = imp().getSequencerPage().getGrid (0).getNumNotes();

    juce::ValueTree foreign ("root");
    foreign.setProperty ("dunlin-0001", 3, nullptr);
    EXPECT_FALSE (device().setDeviceValues (&foreign));
    pumpMessages (100);

    EXPECT_EQ (pageSettings(), before);
    EXPECT_EQ (imp().getSequencerPage().getGrid (0).getNumNotes(), notes);
}

juce::File LarkSimulatorTest_makeFirmware (const juce::File& folder, int size)
{
    juce::MemoryBlock data;
    for (int i = 0; i < size; ++i)
    {
        const auto byte = (char) (i * 29 + 131);
        data.append (&byte, 1);
    }

    auto file = folder.getChildFile ("lark-" + juce::String (size) + ".bin");
    if (size == 0)
        file.create();
    else
        file.replaceWithData (data.getData(), data.getSize());
    return file;
}

// A file picked in the application goes to a controller running its application: the first block goes
// unanswered, the Lark is asked once to restart into its bootloader (74 answered 01 on the same port),
// and the same file, not a download, is sent again in 56-byte blocks that reassemble into it.
TEST_F (LarkSimulatorTest, APickedFirmwareFileReachesTheBootloaderOnTheSamePortWhole)
{
    for (const int size : { 1, 56, 57, 112, 113, 200 })
    {
        SCOPED_TRACE (size);
        TearDown();
        SetUp();
        ASSERT_TRUE (connectAndSync());

        const auto file = LarkSimulatorTest_makeFirmware (folder.get(), size);
        sim->clearReceived();
        hub->upgradeFirmwareFromFile (file);
        ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result") || prompted ("Cannot Update Firmware"); }, 60000));

        EXPECT_TRUE (prompted ("Device Update Result"));
        EXPECT_EQ (updates.downloads, 0);

        juce::MemoryBlock content;
        file.loadFileAsData (content);
        const auto received = sim->getFirmwareFile();
        ASSERT_GE (received.size(), (size_t) size);
        EXPECT_TRUE (std::equal (received.begin(), received.begin() + size, static_cast<const uint8_t*> (content.getData())));
        EXPECT_TRUE (std::all_of (received.begin() + size, received.end(), [] (auto b) { return b == 0; }));

        for (auto& [command, bytes] : sim->getFirmwareMessages())
        {
            EXPECT_EQ (bytes, 56);
            EXPECT_TRUE (command >= 1 && command <= 3);
        }

        int restarts = 0;
        for (auto& body : receivedBodies())
            restarts += body == std::vector<int> { 0x77 } ? 1 : 0;
        EXPECT_EQ (restarts, 1);
    }
}

TEST_F (LarkSimulatorTest, FirmwareFailuresEndInAClearMessage)
{
    struct Case
    {
        const char* label;
        int size;          // -1: a file that is not there
        bool refusesRestart;
    };

    const Case cases[] {
        { "missing file", -1, false },
        { "empty file", 0, false },
        { "a controller that never restarts", 100, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        TearDown();
        SetUp();
        ASSERT_TRUE (connectAndSync());

        const auto file = c.size < 0 ? folder.get().getChildFile ("nothing.bin") : LarkSimulatorTest_makeFirmware (folder.get(), c.size);
        if (c.refusesRestart)
            sim->setRefusesRestart (true);

        hub->upgradeFirmwareFromFile (file);
        ASSERT_TRUE (waitUntil ([&] { return prompted ("Device Update Result") || prompted ("Cannot Update Firmware"); }, 90000));
        EXPECT_TRUE (prompted ("Cannot Update Firmware"));
        EXPECT_FALSE (prompted ("Device Update Result"));
    }
}

// The third tab exported and imported into the fifth is written to the controller as sequence 4
// alone: its padded erase, its header, its steps. Files that are no sequence are refused with a message.
TEST_F (LarkSimulatorTest, ASequenceExportedFromOneTabImportsIntoAnother)
{
    sim->setDistinctSetup (3);
    ASSERT_TRUE (connectAndSync());
    auto& page = imp().getSequencerPage();
    const auto file = folder.get().getChildFile ("three.Larkseq");

    ScriptedPrompts::current().fileAnswers = { folder.get().getChildFile ("three") }; // the extension is added
    page.exportSequence (2);
    ASSERT_TRUE (file.existsAsFile());

    sim->clearReceived();
    ScriptedPrompts::current().fileAnswers = { file };
    page.importSequence (4);
    ASSERT_TRUE (waitUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    const auto bodies = receivedBodies();
    ASSERT_GE (bodies.size(), 2u);
    EXPECT_EQ (bodies[0], (std::vector<int> { 0x73, 0x04, 0x00 }));
    EXPECT_EQ (bodies[1][0], 0x6F);
    EXPECT_EQ (bodies[1][1], 4);
    for (size_t i = 2; i < bodies.size(); ++i)
    {
        EXPECT_EQ (bodies[i][0], 0x71);
        EXPECT_EQ (bodies[i][1], 4);
        EXPECT_EQ (bodies[i].size(), 1u + 3u + 24u) << "a written step carries eight slots";
    }

    EXPECT_TRUE (normalised (sim->getSequence (4)).steps == normalised (sim->getSequence (2)).steps);

    sim->clearReceived();
    const auto project = folder.get().getChildFile ("project.Lark");
    ASSERT_TRUE (ProjectFile::save (device(), project).wasOk());
    const auto garbage = folder.get().getChildFile ("garbage.Larkseq");
    garbage.replaceWithText ("not a tree");

    for (auto bad : { project, garbage, folder.get().getChildFile ("missing.Larkseq") })
    {
        ScriptedPrompts::current().reset();
        ScriptedPrompts::current().fileAnswers = { bad };
        page.importSequence (1);
        pumpMessages (50);
        EXPECT_TRUE (pumpSettledUntil ([this] { return prompted ("Cannot import sequence"); }, 30000, false)) << bad.getFileName();
    }
    EXPECT_EQ (sim->getNumReceived(), 0);
}

// The import's message comes once its write has ended, never beside the "Updating sequence" window, and
// has the keys: Return or Escape at it closes it and stops nothing (it used to come as the write began,
// with the window behind it holding the keys on its Cancel button, so that Return stopped the write at
// step 16 and the message still said "imported"). It names each reason a note was left out.
TEST_F (LarkSimulatorTest, AnImportIsReportedOnceWrittenAndAKeyAtItsMessageStopsNothing)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = crowdedSequenceFile();
    auto& page = imp().getSequencerPage();

    for (auto key : { KeyStrokes::Key::returnKey, KeyStrokes::Key::escapeKey })
    {
        SCOPED_TRACE (key == KeyStrokes::Key::returnKey ? "Return" : "Escape");
        RealBoxPrompts prompts;
        prompts.fileAnswers = { file };
        sim->clearReceived();
        page.importSequence (4);

        bool besideTheWindow = false;
        juce::AlertWindow* box = nullptr;
        ASSERT_TRUE (waitUntil ([&]
        {
            box = RealBoxPrompts::findBox ("Sequence imported");
            auto* window = progressWindow();
            besideTheWindow = besideTheWindow || (box != nullptr && window != nullptr && window->isVisible());
            return box != nullptr;
        }));
        EXPECT_FALSE (besideTheWindow);
        EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000)) << "the message has the keys";

        ASSERT_TRUE (KeyStrokes::pressAndRead (key));
        EXPECT_TRUE (pumpUntil ([] { return RealBoxPrompts::findBox ("Sequence imported") == nullptr; }, 60000));
        ASSERT_TRUE (waitUntil ([&] { return device().getStatus() == DEVICE_READY; }));
        settleTraffic(); // the job ends with its last write sent: the controller takes it after

        // The controller holds the whole sequence, and the tab shows just that.
        const auto held = sim->getSequence (4);
        EXPECT_EQ (held.length, 64);
        EXPECT_EQ (held.steps.size(), 64u);
        EXPECT_EQ (notesOf (held), 71);
        EXPECT_EQ (page.getGrid (4).getNumNotes(), 71);
        EXPECT_TRUE (normalised (editorSequences()[4]).steps == normalised (held).steps);
        EXPECT_FALSE (prompts.wasShown ("Import stopped"));

        ASSERT_FALSE (prompts.shown.empty());
        const auto message = prompts.shown.back().message;
        EXPECT_TRUE (message.startsWith ("3 notes of the file were left out")) << message;
        EXPECT_TRUE (message.endsWith ("The other 71 were sent to the controller.")) << message;
        EXPECT_TRUE (message.contains ("1 with a note number outside 0 to 127")) << message;
        EXPECT_TRUE (message.contains ("1 not on one of the 64 steps")) << message;
        EXPECT_TRUE (message.contains ("1 on a step that already held 8 notes")) << message;
        EXPECT_FALSE (message.contains ("a sequence")) << "no limit is blamed for notes out of range: " << message;
    }
}

// Return or Space on the "Updating sequence" window stops nothing; Escape while the write runs stops it, and that is said: where it stopped, and that the controller holds at
// most the steps before it (nothing answers a step record). The tab then shows the steps sent, not the file's
// notes, and not as read from the controller.
TEST_F (LarkSimulatorTest, AnImportStoppedByAKeyIsReportedAndTheTabShowsWhatTheControllerHolds)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = crowdedSequenceFile();
    auto& page = imp().getSequencerPage();

    RealBoxPrompts prompts;
    prompts.fileAnswers = { file };
    CompactWorkerThread::setTickIntervalMs (50);
    sim->clearReceived();
    page.importSequence (4);

    const auto stepsReceived = [this]
    {
        int n = 0;
        for (auto& body : receivedBodies())
            n += body.size() > 2 && body[0] == 0x71 && body[1] == 4 ? 1 : 0;
        return n;
    };
    ASSERT_TRUE (waitUntil ([&] { return stepsReceived() >= 8; }));
    // The write holds still from its next pass on (an hour between passes), so it cannot end before the key is
    // in, however long the key takes on a loaded machine; the Cancel wakes it.
    CompactWorkerThread::setTickIntervalMs (3600000);
    auto* window = progressWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*window); }, 60000)) << "the window has the keys";

    // Return or Space there stops nothing (Return used to press the window's Cancel, which held the keys).
    for (auto key : { KeyStrokes::Key::returnKey, KeyStrokes::Key::spaceKey })
    {
        ASSERT_TRUE (KeyStrokes::pressAndRead (key));
        // Handled before the next key goes: one read late would land on what follows.
        ASSERT_TRUE (XEventQueue::handleWhatCame()) << "the key was read";
        pumpMessages (150);
        EXPECT_EQ (progressWindow(), window) << "the key stopped the import";
        EXPECT_TRUE (window->isCurrentlyModal (false));
        EXPECT_FALSE (prompts.wasShown ("Import stopped"));
    }

    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));

    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE (waitUntil ([&] { return (box = RealBoxPrompts::findBox ("Import stopped")) != nullptr; }));
    CompactWorkerThread::setTickIntervalMs (2);
    settleTraffic(); // every step record sent has reached the controller

    const int written = stepsReceived();
    EXPECT_LT (written, 64);
    ASSERT_FALSE (prompts.shown.empty());
    const auto message = prompts.shown.back().message;
    EXPECT_TRUE (message.startsWith ("Import stopped at step " + juce::String (written + 1)
                                     + " of 64: the controller holds at most the steps before it")) << message;
    EXPECT_FALSE (prompts.wasShown ("Sequence imported"));

    const auto held = sim->getSequence (4);
    EXPECT_EQ ((int) held.steps.size(), written);
    EXPECT_EQ (page.getGrid (4).getNumNotes(), notesOf (held));
    EXPECT_TRUE (normalised (editorSequences()[4]).steps == normalised (held).steps);
    EXPECT_FALSE (page.isSequenceKnown (4)) << "what the controller took is not confirmed";

    EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000));
    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
    EXPECT_TRUE (pumpUntil ([] { return RealBoxPrompts::findBox ("Import stopped") == nullptr; }, 60000));
}

// The Lark unplugged while an import writes its steps (the write held at its 29th step while the hub's poll finds the
// controller gone): the progress window goes and one message says so, where the import stopped and the most the
// controller holds, as a Cancel there would, with the cause first; the tab shows only the steps sent.
TEST_F (LarkSimulatorTest, AnImportCutShortByAnUnplugSaysWhereItStoppedAndWhatTheControllerHolds)
{
    ASSERT_TRUE (connectAndSync());
    const auto file = crowdedSequenceFile();
    auto& page = imp().getSequencerPage();

    auto sent = std::make_shared<std::atomic<int>> (0);
    hub->setFileLog ([this, sent] (const juce::String& line)
    {
        *sent += line.startsWith ("SolvaneComponent::sendToMidiOutputs") ? 1 : 0;
        traffic.count (line);
    });
    const auto stepsReceived = [this]
    {
        int n = 0;
        for (auto& body : receivedBodies())
            n += body.size() > 2 && body[0] == 0x71 && body[1] == 4 ? 1 : 0;
        return n;
    };

    RealBoxPrompts prompts;
    prompts.fileAnswers = { file };
    sim->clearReceived();
    // The job is held once the erase, the information and 28 steps have gone out: no pass goes from then on.
    traffic.holdPassesWhile ([sent] { return *sent >= 2 + 28; });
    page.importSequence (4);
    prompts.shown.clear(); // the file chooser; the write has only begun

    ASSERT_TRUE (pumpUntil ([&] { return *sent >= 2 + 28; }, 60000)) << "the erase, the information and 28 steps went out";
    juce::Component::SafePointer<juce::Component> window (progressWindow());
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (sim->waitForReceived (*sent, 30000));
    const int written = stepsReceived();
    ASSERT_LT (written, 64);
    // A message is counted as received before the controller has taken it: wait until its sequence holds every
    // step it received.
    for (const auto until = juce::Time::getMillisecondCounter() + 30000;
         (int) sim->getSequence (4).steps.size() < written && juce::Time::getMillisecondCounter() < until;)
        juce::Thread::sleep (2);

    sim->unplug();
    hub->tick(); // the hub's poll finds the controller gone
    traffic.holdPassesWhile ({});

    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (box = RealBoxPrompts::findBox ("Import stopped")) != nullptr; }, 60000));
    EXPECT_TRUE (window == nullptr || ! window->isOnDesktop()) << "the job's window has gone before its message";
    ASSERT_EQ (prompts.shown.size(), 1u) << "told once";
    const auto message = prompts.shown.back().message;
    EXPECT_TRUE (message.startsWith ("The Lark on port \"Harlun Lark\" was unplugged. Import stopped at step " + juce::String (written + 1)
                                     + " of 64: the controller holds at most the steps before it")) << message;
    EXPECT_TRUE (message.contains ("3 notes of the file were left out")) << message;

    const auto held = sim->getSequence (4);
    EXPECT_EQ ((int) held.steps.size(), written);
    EXPECT_EQ (page.getGrid (4).getNumNotes(), notesOf (held)) << "the tab shows what the controller holds";
    EXPECT_FALSE (device().isUpdated());

    EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000)) << "the message has the keys";
    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
    EXPECT_TRUE (pumpUntil ([] { return RealBoxPrompts::findBox ("Import stopped") == nullptr; }, 60000));
}

// A Lark reporting 1.1.0 keeps the implementation it was made with; one reporting 1.0.0 gets a fresh
// 1.1 implementation, which reads it as a 1.1 Lark.
TEST_F (LarkSimulatorTest, TheReportedVersionKeepsOrRenewsTheImplementation)
{
    auto* first = device().getImplementation();
    ASSERT_TRUE (connectAndSync());
    EXPECT_EQ (device().getImplementation(), first);

    TearDown();
    SetUp();
    sim->setFirmwareVersion ({ 1, 0, 0 });
    auto* original = device().getImplementation();
    ASSERT_TRUE (connectAndSync());
    EXPECT_NE (device().getImplementation(), original);
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_EQ (imp().getVersion(), 0x010100);
}

// The JSON document: the model, its version, every setting the page keeps and the eight sequences "Seq0"
// to "Seq7" with their settings and notes, ratchets included. Loaded back after the controller was read
// with another setup, the pages show the first setup again; a document with a value the Lark cannot
// hold is refused with a message and changes nothing.
TEST_F (LarkSimulatorTest, TheJsonDocumentHoldsEverySettingAndSequenceAndLoadsBackWhole)
{
    // The keys of the 47 settings, as the project file keeps them: "Lark-0001" to "Lark-0049" but for
    // "Lark-0034" and "Lark-0048", which no setting has.
    juce::StringArray settingKeys;
    for (int i = 1; i <= 49; ++i)
        if (i != 34 && i != 48)
            settingKeys.add (juce::String::formatted ("Lark-%04d", i));

    sim->setDistinctSetup (7);
    ASSERT_TRUE (connectAndSync());
    const auto firstSettings = pageSettings();
    const auto firstSequences = editorSequences();

    juce::String text;
    device().save (text, nullptr);
    const auto json = juce::JSON::parse (text);
    auto* root = json.getDynamicObject();
    ASSERT_NE (root, nullptr) << text;

    juce::StringArray rootKeys;
    for (auto& p : root->getProperties())
        rootKeys.add (p.name.toString());
    EXPECT_EQ (rootKeys, juce::StringArray ({ "model", "version", "MidiControllerSettings", "SeqSettings" }));
    EXPECT_EQ (json["model"].toString(), "Lark");
    EXPECT_EQ (json["version"].toString(), "01.00.00");

    juce::StringArray stored;
    for (auto& p : json["MidiControllerSettings"].getDynamicObject()->getProperties())
        stored.add (p.name.toString());
    stored.sort (false);
    EXPECT_EQ (stored, settingKeys);

    for (int s = 0; s < 8; ++s)
    {
        SCOPED_TRACE (s);
        const auto sequence = json["SeqSettings"][juce::Identifier ("Seq" + juce::String (s))];
        ASSERT_TRUE (sequence.isObject());
        juce::StringArray keys;
        for (auto& p : sequence.getDynamicObject()->getProperties())
            keys.add (p.name.toString());
        EXPECT_EQ (keys, juce::StringArray ({ "tabindex", "Lark-0048", "Lark-0049", "Lark-0050", "Grid" }));
        EXPECT_EQ ((int) sequence["tabindex"], s);
        EXPECT_EQ ((int) (double) sequence["Lark-0048"], (int) sim->getSequence (s).length);

        // Each note with its step's ratchet, as the controller holds it.
        SimMarten::Sequence fromJson;
        for (auto& n : *sequence["Grid"]["notes"].getArray())
        {
            juce::StringArray noteKeys;
            for (auto& p : n.getDynamicObject()->getProperties())
                noteKeys.add (p.name.toString());
            EXPECT_EQ (noteKeys, juce::StringArray ({ "note", "beat", "velocity", "attribute", "ratchet" }));

            static const std::map<juce::String, int> attributes { { "Legato", 2 }, { "Standard", 3 }, { "TieStart", 4 },
                                                                  { "TieContinue", 5 }, { "TieEnd", 6 } };
            auto& step = fromJson.steps[(int) n["beat"]];
            step.ratchet = (uint8_t) (int) n["ratchet"];
            step.notes.push_back ({ (uint8_t) (int) n["note"], (uint8_t) (int) n["velocity"],
                                    (uint8_t) attributes.at (n["attribute"].toString()) });
        }
        EXPECT_TRUE (normalised (fromJson).steps == normalised (sim->getSequence (s)).steps);
    }

    // Another setup read, then the document loaded: the pages hold the first again, and nothing was sent.
    sim->setDistinctSetup (11);
    device().sync();
    ASSERT_TRUE (waitUntil ([&] { return device().isSynced() && device().getStatus() == DEVICE_READY; }));
    ASSERT_NE (pageSettings(), firstSettings);
    sim->clearReceived();

    device().load (text);
    pumpMessages (100);
    EXPECT_FALSE (prompted ("Loading the preset failed"));
    EXPECT_EQ (pageSettings(), firstSettings);
    const auto loaded = editorSequences();
    for (int s = 0; s < 8; ++s)
    {
        EXPECT_EQ (loaded[(size_t) s].length, firstSequences[(size_t) s].length) << s;
        EXPECT_TRUE (normalised (loaded[(size_t) s]).steps == normalised (firstSequences[(size_t) s]).steps) << s;
    }
    EXPECT_EQ (sim->getNumReceived(), 0);

    // Values the Lark cannot hold: the document is refused whole.
    const struct
    {
        const char* what;
        juce::String document;
    } refused[] = {
        { "no document", "not json" },
        { "a note of ratchet 5", R"({"SeqSettings": {"Seq0": {"Grid": {"notes": [{"note": 60, "beat": 1, "velocity": 100, "ratchet": 5}]}}}})" },
        { "a note beyond the last step", R"({"SeqSettings": {"Seq1": {"Grid": {"notes": [{"note": 60, "beat": 64, "velocity": 100}]}}}})" },
        { "a setting out of range", R"({"MidiControllerSettings": {"Lark-0049": 300}})" },
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE (r.what);
        ScriptedPrompts::current().reset();
        device().load (r.document);
        EXPECT_TRUE (pumpSettledUntil ([this] { return prompted ("Loading the preset failed"); }, 30000, false));
        EXPECT_EQ (pageSettings(), firstSettings);
        const auto after = editorSequences();
        for (int s = 0; s < 8; ++s)
            EXPECT_TRUE (normalised (after[(size_t) s]).steps == normalised (firstSequences[(size_t) s]).steps) << s;
    }
}
