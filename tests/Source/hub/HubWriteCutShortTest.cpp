#include "PostedMessages.h"
#include "HubFixture.h"
#include "HubJobReach.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimBeluga.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimHeron.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPlover.h"
#include "SimSiskin.h"
#include "TestHelpers.h"

#include "beluga/BelugaCustomThreadV010000.h"
#include "beluga/BelugaPresets.h"
#include "beluga/pages/BelugaProgramPageV010000.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "hub/SolvaneComponent.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"
#include "midi/SocketFolderMidiBackend.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"
#include "plover/PloverTransferJob.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace HubJobReach;

namespace
{
/** A write to a controller as a person starts it, through the hub's selected device. */
struct WriteJob
{
    const char* name;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
    /** Starts the write; a thread it makes itself (not the device's) is handed back for the test to own. */
    std::function<std::unique_ptr<WorkerThread> (Device&, AppEnvironment&, const juce::File& folder)> start;
    /** What the message says after the cause: where it stopped. */
    const char* stopped;
    /** What the one message says when the controller goes silent half-way; empty for a write the controller
        never answers, which a silent controller still takes whole. */
    const char* silentSays = "";
    /** What the one message says when the controller refuses half-way; empty where the protocol has no
        refusal for this write (its messages are not answered with a result). */
    const char* refusedSays = "";
    /** The controller's answer never comes while the job is held (a job of one message and its answer). */
    bool heldSilent = false;
    /** Connecting reads the controller whole (a sync) before anything is written. */
    bool syncs = true;
    /** What the write needs first, sent before it is counted (a file the controller exported); may be empty. */
    std::function<void (Device&, const juce::File& folder)> prepare = {};
    /** Whether a write the device runs is still running; empty: until the device is ready again. */
    std::function<bool (Device&)> running = {};
};

enum class Cut
{
    unplugged,
    silent,
    refusing
};

const char* nameOf (Cut cut)
{
    return cut == Cut::unplugged ? "unplugged" : cut == Cut::silent ? "silent" : "refusing";
}

/** Imports into the sixth tab a sequence of 40 steps, one note on each, that the second tab exported. */
template <typename ModelDevice, typename Imp>
std::unique_ptr<WorkerThread> importSequence (Device& device, AppEnvironment&, const juce::File& folder)
{
    auto& page = dynamic_cast<Imp&> (*dynamic_cast<ModelDevice&> (device).getImplementation()).getSequencerPage();
    page.setComponentByValue (1, SequencerModel::lengthCode, 40.0);
    for (int step = 0; step < 40; ++step)
        page.addNote (1, 60 + step % 12, (float) step, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);

    // The export adds the model's extension to the name it is given.
    const auto exportFolder = folder.getChildFile ("export");
    exportFolder.deleteRecursively();
    exportFolder.createDirectory();
    ScriptedPrompts::current().fileAnswers = { exportFolder.getChildFile ("cut") };
    page.exportSequence (1);
    const auto files = exportFolder.findChildFiles (juce::File::findFiles, false);
    EXPECT_EQ (files.size(), 1);

    ScriptedPrompts::current().fileAnswers = { files.getFirst() };
    page.importSequence (5);
    return nullptr;
}

std::unique_ptr<WorkerThread> loadProject (Device& device, AppEnvironment&, const juce::File&)
{
    device.updateDevice();
    return nullptr;
}

/** File > Load of a project saved from the controller as read, for the models whose load writes only the values
    its project holds: every value is written. */
std::unique_ptr<WorkerThread> loadWholeProject (Device& device, AppEnvironment& environment, const juce::File& folder)
{
    juce::ValueTree project ("root");
    device.getDeviceValues (project, false);
    if (device.setDeviceValues (&project))
        device.getValuesOrigin().loaded();
    return loadProject (device, environment, folder);
}

const std::vector<WriteJob>& writeJobs()
{
    static const auto usb = [] (const juce::File& f) { return f.getChildFile ("usb"); };
    static const std::vector<WriteJob> jobs {
        { "Dunlin project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimDunlin> (f)); }, loadProject, "Loading stopped at setting " },
        { "Gannet project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimGannet> (f)); }, loadProject, "Loading stopped at setting " },
        { "Finch project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimFinch> (f)); }, loadProject, "Loading stopped at setting " },
        { "Marten project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimMarten> (f)); }, loadProject, "Loading stopped " },
        { "Marten sequence import", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimMarten> (f)); },
          importSequence<MartenDevice, MartenDeviceImpV010400>, "Import stopped at step " },
        { "Ermine project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimErmine> (f)); }, loadProject, "Loading stopped " },
        { "Ermine sequence import", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimErmine> (f)); },
          importSequence<ErmineDevice, ErmineDeviceImpV010800>, "Import stopped at step " },
        { "Lark project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimLark> (f)); }, loadProject, "Loading stopped " },
        { "Lark sequence import", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimLark> (f)); },
          importSequence<LarkDevice, LarkDeviceImpV010100>, "Import stopped at step " },
        { "Siskin project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimSiskin> (f, usb (f))); }, loadWholeProject,
          "Loading stopped at message ", "The controller stopped answering. Loading stopped at message " },
        { "Heron project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimHeron> (f, usb (f))); }, loadWholeProject,
          "Loading stopped at group ", "The controller stopped answering. Loading stopped at group " },
        { "Plover project load", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimPlover> (f)); }, loadWholeProject,
          "Loading stopped at value " },
        { "Plover preset import", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimPlover> (f)); },
          [] (Device& device, AppEnvironment&, const juce::File& folder) -> std::unique_ptr<WorkerThread>
          {
              EXPECT_TRUE (ploverImp (device).importFrom (1, folder.getChildFile ("presets.syx")));
              return nullptr;
          },
          "Importing stopped at message ", "It holds the presets of those messages, not the rest of the file.", "", false, true,
          [] (Device& device, const juce::File& folder)
          {
              // The controller's own presets, exported once: the file the import writes back.
              const auto file = folder.getChildFile ("presets.syx");
              if (file.existsAsFile())
                  return;
              EXPECT_TRUE (ploverImp (device).exportTo (controllerAllPreset, file));
              EXPECT_TRUE (pumpUntil ([&] { return ! ploverTransferRuns (device); }, 60000));
              EXPECT_TRUE (file.existsAsFile());
          },
          ploverTransferRuns },
        { "Beluga custom-mode save", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimBeluga> (f, usb (f))); },
          [] (Device& device, AppEnvironment& environment, const juce::File&) -> std::unique_ptr<WorkerThread>
          {
              static auto layout = Beluga::createPreset (3);
              auto thread = std::make_unique<BelugaCustomThreadV010000> (&environment, &device, layout.get());
              thread->setUserMode (1);
              thread->launch();
              return thread;
          },
          "User 2 was not saved. The Beluga was sent ", "The Beluga did not answer.\nUser 2 was not saved. The Beluga was sent ", "",
          false, false },
        { "Beluga program save", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimBeluga> (f, usb (f))); },
          [] (Device& device, AppEnvironment&, const juce::File&) -> std::unique_ptr<WorkerThread>
          {
              programPage (device).saveToUser (2);
              return nullptr;
          },
          "Saving to USER2 stopped before the Beluga answered", "The Beluga did not answer within 5 seconds",
          "The Beluga refused to store it, so USER2 keeps what it held before.", true, false, {},
          [] (Device& device)
          {
              auto* thread = programPage (device).getSaveThread();
              return thread != nullptr && thread->isThreadRunning();
          } },
    };
    return jobs;
}

class HubWriteCutShortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        (folder / "usb").createDirectory();
        juce::Logger::setCurrentLogger (&log);
        // The sequencer and compact jobs pass quickly; the others keep their own pace, by which they count their waits.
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
        ownThread.reset();
        traffic.stop();
        hub.reset();
        sim.reset();
    }

    void start (const WriteJob& job)
    {
        stop();
        ScriptedPrompts::current().reset();
        sim = job.plug (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        traffic.watch (*hub, *sim);
    }

    /** Messages the hub has sent to the controller. */
    int sent() const { return traffic.getHubSent(); }

    static std::string shownText()
    {
        juce::String text;
        for (auto& shown : ScriptedPrompts::current().shown)
            text << "\n[" << shown.title << "] " << shown.message;
        return text.toStdString();
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    /** The write has ended: its own thread has stopped, or the device's job has left it ready. */
    bool ended (const WriteJob& job, Device& device)
    {
        if (ownThread != nullptr)
            return ! ownThread->isThreadRunning();
        return job.running != nullptr ? ! job.running (device) : device.getStatus() == DEVICE_READY;
    }

    /** Ticks the hub until the condition holds, each tick once nothing is on its way: a tick counts as time
        without an answer only when none is coming, so a late answer on a busy machine is not taken for a silence. */
    bool tickHubUntil (const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        return traffic.tickUntil (condition, timeoutMs);
    }

    /** Connected, read and idle: the state a person writes from. */
    bool connected (const WriteJob& job)
    {
        return tickHubUntil ([this, &job]
        {
            auto* d = current();
            return d != nullptr && d->getStatus() == DEVICE_READY && hub->getCurrentDevice()->firmwareVersion >= 0
                   && (d->isSynced() || ! job.syncs);
        });
    }

    /** Runs the message loop until the job has sent this many messages, and holds it there: from then on no
        pass of any worker job goes (a pass sends a message or two) until release(), however many messages
        the message thread takes meanwhile. */
    bool holdOnceSent (int count, int timeoutMs = 60000)
    {
        traffic.holdPassesWhile ([this, count] { return sent() >= count; });
        return pumpUntil ([&] { return sent() >= count; }, timeoutMs);
    }

    void release() { traffic.holdPassesWhile ({}); }

    /** The lines from this index on that log how a write ended ('Loading ended (The Heron on port ...): ...'); the
        reads at connection log theirs as "Syncing ended". */
    juce::StringArray writeEndings (int from) const
    {
        juce::StringArray found;
        const auto lines = log.getLines();
        for (int i = juce::jmax (0, from); i < lines.size(); ++i)
            if (lines[i].contains (" ended (") && ! lines[i].startsWith ("Syncing"))
                found.add (lines[i]);
        return found;
    }

    /** A box's text as one log line holds it. */
    static juce::String asLogged (const juce::String& message) { return message.replace ("\n\n", " ").replace ("\n", " ").trim(); }

    TempFolder folder;
    CapturingLogger log;
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SolvaneComponent> hub;
    std::unique_ptr<WorkerThread> ownThread;
    SettledTraffic traffic;
};
} // namespace

// Every write job, its controller unplugged, gone silent or refusing half-way (the job held there while the hub
// sees the controller go, or while the controller is switched): one message once the job has ended, that names the
// cause, says where it stopped and what the controller holds; never the silent drop to "No device detected", never
// a write counted as done that the controller did not take. A controller that never answers these writes still
// takes them all when silent: that write ends as done, with no message.
TEST_F (HubWriteCutShortTest, EveryWriteCutShortSaysWhereItStoppedAndWhatTheControllerHolds)
{
    for (const auto& job : writeJobs())
    {
        // A whole run first: how many messages the write sends.
        start (job);
        ASSERT_TRUE (connected (job)) << job.name;
        int whole = 1;
        if (! job.heldSilent)
        {
            auto& device = *current();
            if (job.prepare != nullptr)
                job.prepare (device, folder.get());
            const int before = sent();
            const int logFrom = log.getLines().size();
            ownThread = job.start (device, hub->getEnvironment(), folder.get());
            ASSERT_TRUE (tickHubUntil ([&] { return ended (job, device); })) << job.name << ": the write runs to its end";
            whole = sent() - before;
            ASSERT_GE (whole, 4) << job.name << ": a write long enough to stop in its middle";
            ASSERT_TRUE (handlePostedMessages());
            const auto ends = writeEndings (logFrom);
            ASSERT_EQ (ends.size(), 1) << job.name << ": " << ends.joinIntoString ("\n");
            EXPECT_TRUE (ends[0].contains (": finished")) << job.name << ": " << ends[0];
        }

        for (const Cut cut : { Cut::unplugged, Cut::silent, Cut::refusing })
        {
            if (cut == Cut::refusing && juce::String (job.refusedSays).isEmpty())
                continue;

            SCOPED_TRACE (juce::String (job.name) + ", " + nameOf (cut));
            start (job);
            const int loggedBefore = log.getLines().size();
            ASSERT_TRUE (connected (job));
            auto& device = *current();
            if (job.heldSilent)
                sim->setBehaviour (cut == Cut::refusing ? SimController::Behaviour::refusing : SimController::Behaviour::silent);
            if (job.prepare != nullptr)
                job.prepare (device, folder.get());

            const int from = sent();
            ownThread = job.start (device, hub->getEnvironment(), folder.get());
            ScriptedPrompts::current().shown.clear(); // the file choosers of an import; the job has not ended yet
            ASSERT_TRUE (holdOnceSent (from + (job.heldSilent ? 1 : whole / 2)));
            ASSERT_TRUE (job.heldSilent || sent() - from < whole) << "held before its end";

            juce::String expected;
            if (cut == Cut::unplugged)
            {
                sim->unplug();
                hub->tick(); // the hub's poll finds the controller gone
                release();
                ASSERT_TRUE (handlePostedMessages());
                EXPECT_EQ (current(), nullptr) << "the controller is dropped";
                // Named as the hub names it: the model the row writes to, on the port it was found on.
                expected = "The " + juce::String (job.name).upToFirstOccurrenceOf (" ", false, false) + " on port \""
                           + sim->getPortName() + "\" was unplugged.";
            }
            else
            {
                sim->setBehaviour (cut == Cut::silent ? SimController::Behaviour::silent : SimController::Behaviour::refusing);
                release();
                ASSERT_TRUE (tickHubUntil ([&] { return ended (job, device) || ! ScriptedPrompts::current().shown.empty(); }));
                ASSERT_TRUE (tickHubUntil ([&] { return ended (job, device); }));
                ASSERT_TRUE (handlePostedMessages());
                expected = cut == Cut::silent ? job.silentSays : job.refusedSays;
            }

            EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Midi port closed"));
            const auto ends = writeEndings (loggedBefore);
            ASSERT_EQ (ends.size(), 1) << "one line logs how the write ended: " << ends.joinIntoString ("\n");
            if (expected.isEmpty())
            {
                EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << shownText();
                EXPECT_TRUE (device.isUpdated()) << "the controller took every message";
                EXPECT_TRUE (ends[0].contains (": finished")) << ends[0];
                continue;
            }

            // The log tells the ending the box told, in its words, once: never "finished". Unplugged, it stopped before its
            // last step; a controller that went silent or refused may have taken it to its end.
            EXPECT_FALSE (ends[0].contains ("finished")) << ends[0];
            if (! ScriptedPrompts::current().shown.empty())
            {
                const auto& box = ScriptedPrompts::current().shown.front();
                const auto jobTitle = ends[0].upToFirstOccurrenceOf (" ended (", false, false);
                const auto words = (box.title == jobTitle ? juce::String() : "\"" + box.title + "\": ") + asLogged (box.message);
                const auto named = jobTitle + " ended (The " + juce::String (job.name).upToFirstOccurrenceOf (" ", false, false) + " on port \""
                                   + sim->getPortName() + "\"): ";
                if (cut == Cut::unplugged)
                    EXPECT_EQ (ends[0], named + "cut short: " + words);
                else
                    EXPECT_TRUE (ends[0] == named + "cut short: " + words || ends[0] == named + "incomplete: " + words) << ends[0];
            }

            EXPECT_FALSE (device.isUpdated());
            ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u) << "told once: " << shownText();
            const auto& message = ScriptedPrompts::current().shown.front().message;
            const auto logged = log.getLines();
            EXPECT_EQ (std::count (logged.begin() + juce::jmin (loggedBefore, logged.size()), logged.end(),
                                   "Message \"" + ScriptedPrompts::current().shown.front().title + "\": " + message), 1)
                << "what the write ended with is in the log, once";
            if (cut == Cut::unplugged)
            {
                EXPECT_TRUE (message.startsWith (expected)) << message;
                EXPECT_TRUE (message.contains (job.stopped)) << message;
                // Cut half-way while it is gone: it says to plug it in again, never to read it now.
                if (juce::String (job.name).endsWith ("project load"))
                    EXPECT_TRUE (message.endsWith ("Once it is plugged in again, its sync at connection reads what it holds: load the "
                                                   "project again to write it whole.")) << message;
                EXPECT_FALSE (message.contains ("Device > Sync")) << message;
            }
            else
            {
                EXPECT_TRUE (message.contains (expected)) << message;
            }
        }
    }
}
