#include "PostedMessages.h"
#include "HubFixture.h"
#include "LarkDeviceV010000.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimErmine.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimWren.h"
#include "TestHelpers.h"

#include "compact/CompactWorkerThread.h"
#include "hub/DeviceTable.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "sequencer/SequencerModel.h"
#include "sequencer/SequencerPage.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** A step sequencer on its simulated controller, and how to count the notes that controller holds in a sequence. */
struct StepRow
{
    const char* name;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
    enum class Table { shipped, withWren, larkV010000 } table;
    size_t headerSize; // bytes between F0 and the command
    std::function<int (const SimController&, int seq)> notesHeld;
    bool syncReadsSequences; // otherwise a tab is read when it is chosen
};

int martenNotes (const SimController& sim, int seq)
{
    int notes = 0;
    for (const auto& [step, held] : dynamic_cast<const SimMarten&> (sim).getSequence (seq).steps)
        notes += (int) held.notes.size();
    return notes;
}

int wrenNotes (const SimController& sim, int seq)
{
    int notes = 0;
    for (const auto& step : dynamic_cast<const SimWren&> (sim).getSequence (seq).steps)
        for (auto attribute : step.attributes)
            notes += attribute != 0 ? 1 : 0;
    return notes;
}

// None of these controllers answers a step record: what the editor sent is the most they can hold.
const std::vector<StepRow>& rows()
{
    using T = StepRow::Table;
    static const std::vector<StepRow> table {
        { "Lark 1.1", [] (const juce::File& f) { return std::make_unique<SimLark> (f); }, T::shipped, 5, martenNotes, true },
        { "Marten", [] (const juce::File& f) { return std::make_unique<SimMarten> (f); }, T::shipped, 7, martenNotes, true },
        { "Ermine", [] (const juce::File& f) { return std::make_unique<SimErmine> (f); }, T::shipped, 7, martenNotes, false },
        { "Wren", [] (const juce::File& f) { return std::make_unique<SimWren> (f); }, T::withWren, 5, wrenNotes, true },
        { "Lark 1.0",
          [] (const juce::File& f) { return std::make_unique<SimLark> (f, juce::String (SimLark::defaultPortName), SimLark::Protocol::v010000); },
          T::larkV010000, 5, martenNotes, true },
    };
    return table;
}

enum class Job
{
    import,      // a 64-step sequence file into the sixth tab
    projectLoad  // the editor's setup, its first sequence 64 steps long
};

enum class Cut
{
    unplugged, // the controller goes with its port
    shut       // the controller closes its side of the connection; its port stays
};

constexpr int stepsTaken = 20;    // step records the controller takes before it goes
constexpr int sentUntaken = 5;    // step records the job then still hands to the port before the hub finds it gone
constexpr int longSequence = 64;

class HubStepsTakenTest : public ::testing::TestWithParam<size_t>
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

    void start (const StepRow& row)
    {
        stop();
        ScriptedPrompts::current().reset();
        sim = row.plug (folder.get());

        SolvaneComponent::DeviceFactory factory;
        if (row.table == StepRow::Table::withWren)
            factory = [] (AppEnvironment* environment)
            {
                auto devices = DeviceTable::create (environment);
                devices.push_back (std::make_unique<WrenDevice> (new WrenDeviceImpV010000 (environment)));
                devices.push_back (wrenDescriptor().makeBootloaderDevice (environment));
                return devices;
            };
        else if (row.table == StepRow::Table::larkV010000)
            factory = [] (AppEnvironment* environment)
            {
                std::vector<std::unique_ptr<Device>> devices;
                devices.push_back (std::make_unique<LarkDeviceV010000> (environment));
                return devices;
            };

        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false, factory);
        traffic.watch (*hub, *sim);
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    static SequencerPage* pageOf (Device& device)
    {
        for (int i = 0; i < device.getNumberOfPages(); ++i)
        {
            // A page may be shown in a viewport (the Lark 1.0's).
            auto* shown = device.getPage (i);
            if (auto* viewport = dynamic_cast<juce::Viewport*> (shown))
                shown = viewport->getViewedComponent();
            if (auto* page = dynamic_cast<SequencerPage*> (shown))
                return page;
        }
        return nullptr;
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

    /** One note on each of a tab's 64 steps, a different pitch from step to step. */
    static void fillLong (SequencerPage& page, int seq)
    {
        page.setComponentByValue (seq, SequencerModel::lengthCode, (double) longSequence);
        for (int step = 0; step < longSequence; ++step)
            page.addNote (seq, 60 + step % 12, (float) step, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);
        page.setSequenceKnown (seq, true); // as a project's sequence is once loaded
    }

    /** Starts the write; returns the tab it writes. */
    int startWrite (Job job, Device& device)
    {
        auto* shown = pageOf (device);
        EXPECT_NE (shown, nullptr);
        if (shown == nullptr)
            return -1;
        auto& page = *shown;

        if (job == Job::projectLoad)
        {
            fillLong (page, 0);
            device.updateDevice();
            return 0;
        }

        // A file exported from the second tab, imported into the sixth.
        fillLong (page, 1);
        const auto exportFolder = folder.get().getChildFile ("export");
        exportFolder.deleteRecursively();
        exportFolder.createDirectory();
        ScriptedPrompts::current().fileAnswers = { exportFolder.getChildFile ("long") };
        page.exportSequence (1);
        const auto files = exportFolder.findChildFiles (juce::File::findFiles, false);
        EXPECT_EQ (files.size(), 1);
        ScriptedPrompts::current().fileAnswers = { files.getFirst() };
        page.importSequence (5);
        return 5;
    }

    /** The step named in "step N of 64" in the message, or 0. */
    static int stepNamed (const juce::String& message)
    {
        const auto of = " of " + juce::String (longSequence);
        const int at = message.indexOf (of);
        if (at < 0)
            return 0;
        const auto before = message.substring (0, at);
        return before.substring (before.lastIndexOf ("step ") + 5).getIntValue();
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
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    SettledTraffic traffic;
};
} // namespace

// Every step sequencer, an import and a project load, its controller gone after it took 20 step records (unplugged, or
// its side of the connection shut) while the job handed five more to the port before the hub's poll found it gone: the
// one message names the step the job stopped at as the most the controller holds, never as what it holds; the tab of an
// import shows no step that did not go out and is not taken as read from the controller; and the next connection's
// read shows what the controller really took.
TEST_P (HubStepsTakenTest, AStoppedWriteSaysAtMostTheStepsSentAndTheNextReadShowsWhatWasTaken)
{
    const auto& row = rows()[GetParam()];
    for (const Job job : { Job::import, Job::projectLoad })
        for (const Cut cut : { Cut::unplugged, Cut::shut })
        {
            SCOPED_TRACE (juce::String (row.name) + (job == Job::import ? ", import" : ", project load")
                          + (cut == Cut::unplugged ? ", unplugged" : ", socket shut"));
            start (row);
            ASSERT_TRUE (synced());
            auto& device = *current();

            // The simulator counts the step records of the written tab it took, and hangs up after the 20th.
            const int seq = job == Job::import ? 5 : 0;
            auto taken = std::make_shared<std::atomic<int>> (0);
            const auto h = row.headerSize;
            sim->setHangUpAfter ([taken, seq, h, cut] (const juce::MidiMessage& m)
            {
                const auto* body = m.getSysExData();
                const bool stepRecord = m.isSysEx() && (size_t) m.getSysExDataSize() > h + 3 && body[h] == 0x71 && body[h + 1] == seq;
                return stepRecord && ++*taken == stepsTaken && cut == Cut::shut;
            });

            // Held once the 20th is taken; then, with the controller gone, five more go out to nobody.
            traffic.holdPassesWhile ([taken] { return *taken >= stepsTaken; });
            const int tab = startWrite (job, device);
            ASSERT_GE (tab, 0);
            ScriptedPrompts::current().shown.clear(); // the file choosers; the write has only begun
            ASSERT_TRUE (pumpUntil ([&] { return *taken >= stepsTaken; }, 60000));

            if (cut == Cut::unplugged)
                sim->unplug();
            const int sentAtStop = traffic.getHubSent();
            traffic.holdPassesWhile ([this, sentAtStop] { return traffic.getHubSent() >= sentAtStop + sentUntaken; });
            ASSERT_TRUE (pumpUntil ([&] { return traffic.getHubSent() >= sentAtStop + sentUntaken; }, 60000));
            ASSERT_TRUE (traffic.tickUntil ([this] { return current() == nullptr; }, 60000)) << "the hub finds it gone";
            traffic.holdPassesWhile ({});
            sim->setHangUpAfter ({});
            ASSERT_TRUE (pumpUntil ([] { return ! ScriptedPrompts::current().shown.empty(); }, 60000));
            ASSERT_TRUE (handlePostedMessages());

            EXPECT_EQ ((int) *taken, stepsTaken) << "the controller took no step after it went";
            EXPECT_EQ (row.notesHeld (*sim, seq), stepsTaken);
            EXPECT_FALSE (device.isUpdated());

            ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once: " << shownText();
            const auto message = ScriptedPrompts::current().shown.front().message;
            const int stoppedAt = stepNamed (message);
            EXPECT_GT (stoppedAt - 1, stepsTaken) << "more went out than the controller took: " << message;
            // What went out after the stop is counted, not assumed: the gate lets a pass under way finish.
            EXPECT_LE (stoppedAt - 1, stepsTaken + (traffic.getHubSent() - sentAtStop)) << message;
            // Named as the hub names it, and what to do while it is gone: plug it in again.
            const auto model = juce::String (row.name).upToFirstOccurrenceOf (" ", false, false);
            EXPECT_TRUE (message.startsWith ("The " + model + " on port \"" + sim->getPortName() + "\" was unplugged. ")) << message;
            EXPECT_FALSE (message.contains ("Device > Sync")) << message;

            auto* page = pageOf (device);
            ASSERT_NE (page, nullptr);
            if (job == Job::import)
            {
                EXPECT_TRUE (message.contains ("Import stopped at step " + juce::String (stoppedAt) + " of 64: the controller holds at most "
                                               "the steps before it. The tab shows the steps sent, not what the controller took: "
                                               + juce::String (row.syncReadsSequences
                                                                   ? "once it is plugged in again, its sync at connection reads what it holds."
                                                                   : "once it is plugged in again, choose the tab to read what it holds.")))
                    << message;
                EXPECT_EQ (page->getGrid (tab).getNumNotes(), stoppedAt - 1) << "no step that never went out";
                EXPECT_FALSE (page->isSequenceKnown (tab)) << "not taken as read from the controller";
            }
            else
            {
                EXPECT_TRUE (message.contains ("Loading stopped at sequence 1, step " + juce::String (stoppedAt) + " of 64: the ")) << message;
                EXPECT_TRUE (message.contains (" holds at most the steps of that sequence before it, and only part of what the editor shows. "
                                               "Once it is plugged in again, its sync at connection reads what it holds: load the project "
                                               "again to write it whole."))
                    << message;
            }
            EXPECT_FALSE (message.contains ("holds the steps")) << message;

            // The next connection reads what the controller holds: the steps it took, no more.
            if (cut == Cut::unplugged)
                ASSERT_TRUE (sim->replug());
            traffic.recount();
            ASSERT_TRUE (synced());
            auto& again = *current();
            page = pageOf (again);
            ASSERT_NE (page, nullptr);
            if (! row.syncReadsSequences)
            {
                page->fetchSequence (tab); // what choosing the tab does
                ASSERT_TRUE (traffic.tickUntil ([&] { return again.getStatus() == DEVICE_READY && page->isSequenceKnown (tab); }, 60000));
            }
            EXPECT_EQ (page->getGrid (tab).getNumNotes(), stepsTaken);
            EXPECT_TRUE (page->isSequenceKnown (tab));
        }
}

INSTANTIATE_TEST_SUITE_P (EverySequencer, HubStepsTakenTest, ::testing::Range<size_t> (0, rows().size()),
                          [] (const ::testing::TestParamInfo<size_t>& info)
                          {
                              auto name = juce::String (rows()[info.param].name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
                              return name.toStdString();
                          });
