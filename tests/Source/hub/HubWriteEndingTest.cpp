#include "PostedMessages.h"
#include "HubFixture.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimLark.h"
#include "TestHelpers.h"

#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"
#include "midi/SocketFolderMidiBackend.h"
#include "sequencer/SequencerModel.h"
#include "sequencer/SequencerPage.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
constexpr size_t larkHeader = 5;  // bytes between F0 and the command
constexpr int longSequence = 64;

/** A step record of this sequence: its step (from 0), or -1 for any other message. */
int stepOf (const juce::MidiMessage& m, int seq)
{
    const auto* body = m.getSysExData();
    const bool record = m.isSysEx() && (size_t) m.getSysExDataSize() > larkHeader + 3 && body[larkHeader] == 0x71
                        && body[larkHeader + 1] == seq;
    return record ? body[larkHeader + 2] : -1;
}

int notesHeld (const SimLark& sim, int seq)
{
    int notes = 0;
    for (const auto& [step, held] : sim.getSequence (seq).steps)
        notes += (int) held.notes.size();
    return notes;
}

/** A Lark through the hub, its sequencer page as the person uses it, and the log. */
class HubWriteEndingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        (folder / "usb").createDirectory();
        juce::Logger::setCurrentLogger (&log);
        CompactWorkerThread::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        stop();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
        juce::Logger::setCurrentLogger (nullptr);
    }

    void stop()
    {
        traffic.stop();
        hub.reset();
        sim.reset();
    }

    void start()
    {
        stop();
        ScriptedPrompts::current().reset();
        sim = std::make_unique<SimLark> (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        traffic.watch (*hub, *sim);
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    SequencerPage& page()
    {
        return dynamic_cast<LarkDeviceImpV010100&> (*dynamic_cast<LarkDevice&> (*current()).getImplementation()).getSequencerPage();
    }

    /** Connected, synced and idle. */
    bool synced()
    {
        return traffic.tickUntil ([this]
        {
            auto* d = current();
            return d != nullptr && d->getStatus() == DEVICE_READY && d->isSynced() && hub->getCurrentDevice()->firmwareVersion >= 0;
        }, 60000);
    }

    /** One note on each of a tab's 64 steps, and a second one on the first `doubled` steps. */
    void fillLong (int seq, int doubled = 0)
    {
        auto& p = page();
        p.setComponentByValue (seq, SequencerModel::lengthCode, (double) longSequence);
        for (int step = 0; step < longSequence; ++step)
        {
            p.addNote (seq, 60 + step % 12, (float) step, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);
            if (step < doubled)
                p.addNote (seq, 80 + step % 12, (float) step, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);
        }
        p.setSequenceKnown (seq, true); // as a project's sequence is once loaded
    }

    /** The second tab exported to a file; a note numbered 200 added to it when asked. */
    juce::File exportSecondTab (bool withNoteOutOfRange)
    {
        const auto exportFolder = folder.get().getChildFile ("export");
        exportFolder.deleteRecursively();
        exportFolder.createDirectory();
        ScriptedPrompts::current().fileAnswers = { exportFolder.getChildFile ("long") };
        page().exportSequence (1);
        const auto files = exportFolder.findChildFiles (juce::File::findFiles, false);
        EXPECT_EQ (files.size(), 1);
        if (files.isEmpty())
            return {};

        const auto file = files.getFirst();
        if (withNoteOutOfRange)
        {
            juce::FileInputStream in (file);
            auto tree = juce::ValueTree::readFromStream (in);
            auto notes = *tree.getProperty ("notes").getArray();
            auto outOfRange = *notes.getFirst().getArray();
            outOfRange.set (0, 200);
            notes.add (outOfRange);
            tree.setProperty ("notes", notes, nullptr);
            juce::MemoryOutputStream out;
            tree.writeToStream (out);
            EXPECT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
        }
        return file;
    }

    void importInto (int seq, const juce::File& file)
    {
        ScriptedPrompts::current().fileAnswers = { file };
        page().importSequence (seq);
    }

    /** Lines logged from this index on that are exactly this one. */
    int loggedFrom (int first, const juce::String& line) const
    {
        const auto lines = log.getLines();
        return (int) std::count (lines.begin() + juce::jmin (first, lines.size()), lines.end(), line);
    }

    static std::string shownText()
    {
        juce::String text;
        for (auto& shown : ScriptedPrompts::current().shown)
            text << "\n[" << shown.title << "] " << shown.message;
        return text.toStdString();
    }

    TempFolder folder;
    CapturingLogger log;
    std::unique_ptr<SimLark> sim;
    std::unique_ptr<SolvaneComponent> hub;
    SettledTraffic traffic;
};
} // namespace

// An import of 100 notes, one of them numbered 200, into a Lark whose line loses the step records of steps 10 to 19:
// the import runs to its end (nothing answers a step record, so nothing tells it), and its one message says the
// notes were sent, never that they are on the controller, which took 79 of the 99. The log says it too.
TEST_F (HubWriteEndingTest, AnImportRunToItsEndSaysItsNotesWereSentNotThatTheControllerHoldsThem)
{
    start();
    ASSERT_TRUE (synced());
    fillLong (1, 35); // 99 notes
    const auto file = exportSecondTab (true);
    ASSERT_TRUE (file.existsAsFile());

    sim->setDropped ([] (const juce::MidiMessage& m) { return stepOf (m, 5) >= 9 && stepOf (m, 5) <= 18; });
    const int logFrom = log.getLines().size();
    importInto (5, file);
    ScriptedPrompts::current().shown.clear(); // the file chooser; the write has only begun
    ASSERT_TRUE (traffic.tickUntil ([this] { return ! ScriptedPrompts::current().shown.empty(); }, 60000));
    ASSERT_TRUE (handlePostedMessages());

    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once: " << shownText();
    const auto& shown = ScriptedPrompts::current().shown.front();
    EXPECT_EQ (shown.title, "Sequence imported");
    const juce::String expected ("1 note of the file was left out: 1 with a note number outside 0 to 127. "
                                 "The other 99 were sent to the controller.");
    EXPECT_EQ (shown.message, expected);
    EXPECT_EQ (loggedFrom (logFrom, "Message \"Sequence imported\": " + expected), 1) << "the log says it, once";

    EXPECT_EQ (notesHeld (*sim, 5), 99 - 2 * 10) << "the line lost the records of ten doubled steps";
    EXPECT_EQ (page().getGrid (5).getNumNotes(), 99) << "the tab shows what was sent";
}

// A Lark unplugged while a write holds at a chosen step record (held there while the hub's poll finds it gone):
// the one message names the controller as the hub does, says where the write stopped (after its last step too, never
// a step past the end), says to plug it in again rather than to read it, and is in the log. Once plugged in again,
// the sync at connection shows what the controller took, as the message says.
TEST_F (HubWriteEndingTest, AWriteCutByAnUnplugNamesTheControllerSaysToPlugItInAgainAndIsLogged)
{
    const struct
    {
        const char* name;
        bool import; // otherwise the project load, its first sequence 64 steps long
        int taken;   // step records the controller takes before it goes
        const char* title;
        const char* said;
    } rows[] {
        { "an import cut at step 25", true, 24, "Import stopped",
          "The Lark on port \"Harlun Lark\" was unplugged. Import stopped at step 25 of 64: the controller holds at most the steps "
          "before it. The tab shows the steps sent, not what the controller took: once it is plugged in again, its sync at "
          "connection reads what it holds." },
        { "an import cut after its last step", true, 64, "Import stopped",
          "The Lark on port \"Harlun Lark\" was unplugged. Import stopped after its last step went out: the controller holds at "
          "most those 64 steps. The tab shows the steps sent, not what the controller took: once it is plugged in again, its "
          "sync at connection reads what it holds." },
        { "a load cut at step 25", false, 24, "Loading",
          "The Lark on port \"Harlun Lark\" was unplugged. Loading stopped at sequence 1, step 25 of 64: the Lark holds at most "
          "the steps of that sequence before it, and only part of what the editor shows. Once it is plugged in again, its sync "
          "at connection reads what it holds: load the project again to write it whole." },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        start();
        ASSERT_TRUE (synced());
        const int seq = row.import ? 5 : 0;

        auto taken = std::make_shared<std::atomic<int>> (0);
        sim->setHangUpAfter ([taken, seq] (const juce::MidiMessage& m)
        {
            *taken += stepOf (m, seq) >= 0 ? 1 : 0;
            return false;
        });

        // Held once the controller took the chosen record: no pass of the write goes from then on.
        const int goneAfter = row.taken;
        traffic.holdPassesWhile ([taken, goneAfter] { return *taken >= goneAfter; });
        if (row.import)
        {
            fillLong (1);
            importInto (5, exportSecondTab (false));
        }
        else
        {
            fillLong (0);
            current()->updateDevice();
        }
        ScriptedPrompts::current().shown.clear(); // the file choosers; the write has only begun
        ASSERT_TRUE (pumpUntil ([&] { return *taken >= goneAfter; }, 60000));

        const int logFrom = log.getLines().size();
        sim->unplug();
        ASSERT_TRUE (traffic.tickUntil ([this] { return current() == nullptr; }, 60000)) << "the hub finds it gone";
        traffic.holdPassesWhile ({});
        ASSERT_TRUE (pumpUntil ([] { return ! ScriptedPrompts::current().shown.empty(); }, 60000));
        ASSERT_TRUE (handlePostedMessages());

        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once: " << shownText();
        const auto& shown = ScriptedPrompts::current().shown.front();
        EXPECT_EQ (shown.title, juce::String (row.title));
        EXPECT_EQ (shown.message, row.said);
        EXPECT_EQ (loggedFrom (logFrom, "Message \"" + juce::String (row.title) + "\": " + row.said), 1) << "the log says it, once";
        EXPECT_EQ ((int) *taken, row.taken) << "nothing went out after it was held";

        // Plugged in again: its sync at connection reads what it holds.
        ASSERT_TRUE (sim->replug());
        traffic.recount();
        ASSERT_TRUE (synced());
        EXPECT_EQ (page().getGrid (seq).getNumNotes(), row.taken);
        EXPECT_TRUE (page().isSequenceKnown (seq));
    }
}
