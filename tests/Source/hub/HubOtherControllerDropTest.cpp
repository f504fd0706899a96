#include "PostedMessages.h"
#include "FakeMidiBackend.h"
#include "HubJobReach.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimBeluga.h"
#include "SimDunlin.h"
#include "SimGannet.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"
#include "TestHelpers.h"

#include "beluga/pages/BelugaProgramPageV010000.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"
#include "midi/SocketFolderMidiBackend.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"
#include "plover/PloverTransferJob.h"
#include "sequencer/SequencerModel.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <unistd.h>

using namespace Solvane;
using namespace HubJobReach;

namespace
{
using Plug = std::function<std::unique_ptr<SimController> (const juce::File& folder)>;

/** A job a person starts on the selected controller, and how the test tells that it has ended. */
struct Job
{
    const char* name;
    Plug plug;
    std::function<void (SolvaneComponent&, Device&, const juce::File& folder)> start;
    /** Still under way; the hub's ticks go on until it is not. */
    std::function<bool (SolvaneComponent&, Device&)> running;
    /** What the job needs first (a file the controller exported); may be empty. */
    std::function<void (Device&, const juce::File& folder)> prepare = {};
    /** Connecting reads the controller whole (a sync) before the job. */
    bool syncs = true;
    /** The hub's own requests after the job (its status machine's, counted in its ticks) are not the job's: only
        the job's messages are counted to compare. */
    bool hubAsksAfter = false;
};

template <typename Sim>
Plug plugged()
{
    return [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<Sim> (f)); };
}

juce::File firmwareFile (const juce::File& folder)
{
    auto file = folder.getChildFile ("firmware.bin");
    juce::MemoryBlock data ((size_t) (4 * 112 + 8), true); // five of the Dunlin's blocks
    file.replaceWithData (data.getData(), data.getSize());
    return file;
}

bool busy (SolvaneComponent&, Device& device)
{
    return device.getStatus() != DEVICE_READY || WorkerThread::readRunsFor (&device);
}

/** An upload has ended once it said how; its controller is then idle again. */
bool uploading (SolvaneComponent& hub, Device&)
{
    auto* selected = hub.getCurrentDevice();
    return ScriptedPrompts::current().shown.empty() || selected == nullptr || selected->device->getStatus() != DEVICE_READY;
}

const std::vector<Job>& jobs()
{
    static const auto usb = [] (const juce::File& f) { return f.getChildFile ("usb"); };
    static const std::vector<Job> table {
        { "Dunlin sync", plugged<SimDunlin>(), [] (SolvaneComponent& hub, Device&, const juce::File&) { hub.syncCurrentDevice(); }, busy },
        { "Marten sync", plugged<SimMarten>(), [] (SolvaneComponent& hub, Device&, const juce::File&) { hub.syncCurrentDevice(); }, busy },
        { "Marten project load", plugged<SimMarten>(), [] (SolvaneComponent&, Device& device, const juce::File&) { device.updateDevice(); }, busy },
        { "Marten sequence import", plugged<SimMarten>(),
          [] (SolvaneComponent&, Device& device, const juce::File& folder)
          {
              auto& page = dynamic_cast<MartenDeviceImpV010400&> (*dynamic_cast<MartenDevice&> (device).getImplementation()).getSequencerPage();
              page.setComponentByValue (1, SequencerModel::lengthCode, 16.0);
              for (int step = 0; step < 16; ++step)
                  page.addNote (1, 60 + step % 12, (float) step, 1, 0.5f, 0.8f, ferrocast::widgets::Standard);
              const auto exportFolder = folder.getChildFile ("export");
              exportFolder.deleteRecursively();
              exportFolder.createDirectory();
              ScriptedPrompts::current().fileAnswers = { exportFolder.getChildFile ("seq") };
              page.exportSequence (1);
              const auto files = exportFolder.findChildFiles (juce::File::findFiles, false);
              ASSERT_EQ (files.size(), 1);
              ScriptedPrompts::current().shown.clear();
              ScriptedPrompts::current().fileAnswers = { files.getFirst() };
              page.importSequence (5);
          },
          busy },
        { "Dunlin firmware upgrade in its bootloader",
          [] (const juce::File& f)
          {
              auto dunlin = std::make_unique<SimDunlin> (f);
              dunlin->setMode (SimCompactController::Mode::bootloader);
              return std::unique_ptr<SimController> (std::move (dunlin));
          },
          [] (SolvaneComponent& hub, Device&, const juce::File& folder) { hub.upgradeFirmwareFromFile (firmwareFile (folder)); }, uploading,
          {}, true, true },
        { "Dunlin firmware upgrade restarting into its bootloader",
          [] (const juce::File& f)
          {
              auto dunlin = std::make_unique<SimDunlin> (f);
              dunlin->setReappearsInBootloader (true);
              return std::unique_ptr<SimController> (std::move (dunlin));
          },
          [] (SolvaneComponent& hub, Device&, const juce::File& folder) { hub.upgradeFirmwareFromFile (firmwareFile (folder)); }, uploading,
          {}, true, true },
        { "Beluga program save", [] (const juce::File& f) { return std::unique_ptr<SimController> (std::make_unique<SimBeluga> (f, usb (f))); },
          [] (SolvaneComponent&, Device& device, const juce::File&) { programPage (device).saveToUser (2); },
          [] (SolvaneComponent&, Device& device)
          {
              auto* thread = programPage (device).getSaveThread();
              return thread != nullptr && thread->isThreadRunning();
          },
          {}, false },
        { "Plover preset import", plugged<SimPlover>(),
          [] (SolvaneComponent&, Device& device, const juce::File& folder)
          { EXPECT_TRUE (ploverImp (device).importFrom (1, folder.getChildFile ("presets.syx"))); },
          [] (SolvaneComponent&, Device& device) { return ploverTransferRuns (device); },
          [] (Device& device, const juce::File& folder)
          {
              const auto file = folder.getChildFile ("presets.syx");
              if (file.existsAsFile())
                  return;
              EXPECT_TRUE (ploverImp (device).exportTo (controllerAllPreset, file));
              EXPECT_TRUE (pumpUntil ([&] { return ! ploverTransferRuns (device); }, 60000));
          } },
    };
    return table;
}

/** What happens to the controller that is not selected. */
enum class Drop
{
    unplugged,
    replaced // unplugged and another plugged in under its port name between two polls
};

const char* nameOf (Drop drop)
{
    return drop == Drop::unplugged ? "unplugged" : "replaced";
}

/** Where a job stood and what it said: the same with another controller dropped meanwhile as alone. */
struct Outcome
{
    juce::String selected, page;
    juce::StringArray told;
    int sent = 0;
};

class HubOtherControllerDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        (folder / "usb").createDirectory();
        CompactWorkerThread::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        stop();
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
    }

    void stop()
    {
        traffic.stop();
        hub.reset();
        other.reset();
        sim.reset();
        if (oldSocket != juce::File())
            ::unlink (oldSocket.getFullPathName().toRawUTF8());
    }

    /** The other controller, then the job's; the other one is selected and read first, so that its ports are
        open as a person leaves them when choosing another, then the job's controller is chosen and read. */
    void start (const Job& job)
    {
        stop();
        ScriptedPrompts::current().reset();
        other = std::make_unique<SimPetrel> (folder.get());
        sim = job.plug (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        hub->setSize (800, 600);

        traffic.watch (*hub, *other);
        ASSERT_TRUE (traffic.tickUntil ([this] { return hub->getConnectedDevices().size() == 2; }, 60000));
        ASSERT_EQ (hub->getCurrentDevice(), nullptr) << "two found: the person chooses";
        hub->editDevice (nameOfConnected ("PETREL"));
        ASSERT_TRUE (traffic.tickUntil ([this] { return read(); }, 60000)) << "the other controller read";

        traffic.watch (*hub, *sim);
        hub->editDevice (nameOfConnected (""));
        ASSERT_TRUE (traffic.tickUntil ([this, &job] { return read (job.syncs); }, 60000)) << "the job's controller read";
        device = hub->getCurrentDevice()->device;
        if (job.prepare)
            job.prepare (*device, folder.get());
        ScriptedPrompts::current().shown.clear();
    }

    /** The connected controller whose name holds this (empty: the one that is not the Petrel). */
    juce::String nameOfConnected (const juce::String& part) const
    {
        for (auto* connected : hub->getConnectedDevices())
        {
            const auto name = connected->device->getName();
            if (part.isEmpty() ? ! name.containsIgnoreCase ("petrel") : name.containsIgnoreCase (part))
                return name;
        }
        return {};
    }

    bool read (bool synced = true) const
    {
        auto* selected = hub->getCurrentDevice();
        if (selected != nullptr && selected->device->runsItsBootloader())
            return selected->device->getStatus() == DEVICE_READY && hub->isBootLoaderPageFlagSet();
        return selected != nullptr && selected->device->getStatus() == DEVICE_READY && selected->firmwareVersion >= 0
               && (selected->device->isSynced() || ! synced)
               && (hub->getShownPage() != nullptr || hub->isBootLoaderPageFlagSet());
    }

    /** The shown page as its device's page number, or what the page beside the header says. */
    juce::String shownPage() const
    {
        if (hub->isBootLoaderPageFlagSet())
            return "bootloader page";
        if (auto* selected = hub->getCurrentDevice(); selected != nullptr && hub->getShownPage() != nullptr)
            for (int i = 0; i < selected->device->getNumberOfPages(); ++i)
                if (selected->device->getPage (i) == hub->getShownPage())
                    return "page " + juce::String (i);
        return hub->getNoDevicePage().getTitle();
    }

    Outcome outcome (int sentAtStart) const
    {
        Outcome o;
        o.selected = hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device->getName() : "none";
        o.page = shownPage();
        for (auto& shown : ScriptedPrompts::current().shown)
            o.told.add ("[" + shown.title + "] " + shown.message);
        o.sent = traffic.getHubSent() - sentAtStart;
        return o;
    }

    /** Runs the job; with a drop, the other controller goes once the job has sent `dropAt` messages, the job held
        there (no worker pass goes) while the hub polls and sees it go. */
    Outcome run (const Job& job, std::optional<Drop> drop = {}, int dropAt = 0)
    {
        const int sentAtStart = traffic.getHubSent();
        job.start (*hub, *device, folder.get());

        if (drop.has_value())
        {
            const auto pageBefore = shownPage();
            traffic.holdPassesWhile ([this, sentAtStart, dropAt] { return traffic.getHubSent() - sentAtStart >= dropAt; });
            EXPECT_TRUE (traffic.tickUntil ([&] { return traffic.getHubSent() - sentAtStart >= dropAt; }, 60000)) << "the job reached the step";

            const auto selected = hub->getCurrentDevice();
            const auto otherName = nameOfConnected ("PETREL");
            EXPECT_TRUE (otherName.isNotEmpty());
            const int before = hub->getConnectedDevices().size();
            const auto toldBefore = ScriptedPrompts::current().shown.size();
            ConnectedDevice::Ptr otherBefore;
            for (auto* connected : hub->getConnectedDevices())
                if (connected->device->getName() == otherName)
                    otherBefore = connected;

            if (*drop == Drop::replaced)
            {
                // Kept linked, the old socket cannot hand its inode on: the new one is another file.
                oldSocket = folder / "old socket kept";
                EXPECT_EQ (::link (other->getSocketFile().getFullPathName().toRawUTF8(), oldSocket.getFullPathName().toRawUTF8()), 0);
            }
            other->unplug();
            if (*drop == Drop::replaced)
                other = std::make_unique<SimPetrel> (folder.get());

            hub->tick(); // the poll that sees it go
            handlePostedMessages();

            if (*drop == Drop::unplugged)
                EXPECT_EQ (hub->getConnectedDevices().size(), before - 1) << "the other controller dropped";
            else
                EXPECT_TRUE (otherBefore != nullptr && ! hub->getConnectedDevices().contains (otherBefore.get())
                             && nameOfConnected ("PETREL").isNotEmpty())
                    << "the other controller dropped and the new one found";
            EXPECT_EQ (hub->getCurrentDevice(), selected) << "the selection stays";
            // The tick may move the job itself on (an upload shows the bootloader page), never to no controller.
            EXPECT_TRUE (shownPage() == pageBefore || (shownPage() != "No controller selected." && shownPage() != "No device detected."))
                << shownPage() << ", before: " << pageBefore;
            EXPECT_EQ (ScriptedPrompts::current().shown.size(), toldBefore) << "nothing said of the other controller";

            traffic.holdPassesWhile ({});
        }

        const auto ended = [&]
        {
            auto* selected = hub->getCurrentDevice();
            return ! job.running (*hub, selected != nullptr ? *selected->device : *device);
        };
        EXPECT_TRUE (traffic.tickUntil (ended, 120000)) << "the job ended";
        const int sentByJob = traffic.getHubSent() - sentAtStart;
        // An upgrade ends with the controller restarting into its application: the outcome is taken once the selected
        // controller is back in its application with its own page shown and no read of it running, however long its
        // restart takes on this machine.
        EXPECT_TRUE (traffic.tickUntil ([&]
        {
            auto* selected = hub->getCurrentDevice();
            return read (false) && ! hub->isBootLoaderPageFlagSet() && ! WorkerThread::readRunsFor (selected->device);
        }, 120000)) << "the selected controller is back and read: " << shownPage();
        // A few of the hub's ticks more: whatever it does after the job is done too.
        traffic.tickTimes (6);
        auto o = outcome (sentAtStart);
        o.sent = sentByJob;
        return o;
    }

    TempFolder folder;
    std::unique_ptr<SimController> sim, other;
    juce::File oldSocket;
    std::unique_ptr<SolvaneComponent> hub;
    Device* device = nullptr;
    SettledTraffic traffic;
};

std::string describe (const Outcome& o)
{
    return ("selected " + o.selected + ", " + o.page + ", " + juce::String (o.sent) + " sent, told:\n" + o.told.joinIntoString ("\n"))
        .toStdString();
}
} // namespace

// Every kind of job a person starts on the selected controller, another controller (read before, its ports left open)
// unplugged or replaced at the job's first, a middle and its last message, the job held there while the hub polls and
// sees it go: the selection and the page stay at once, nothing is said of the other controller, and the job ends as it
// does alone, saying what it says alone, with as many messages sent, on the same selection and page.
// One case a job kind, so that each runs on its own.
class HubOtherControllerDropJob : public HubOtherControllerDropTest,
                                  public ::testing::WithParamInterface<size_t>
{
};

TEST_P (HubOtherControllerDropJob, AJobOnTheSelectedControllerRunsToItsEndWhateverBecomesOfAnother)
{
    {
        const auto& job = jobs()[GetParam()];
        SCOPED_TRACE (job.name);
        start (job);
        if (HasFatalFailure())
            return;
        const auto alone = run (job);
        ASSERT_GE (alone.sent, 1) << describe (alone);

        for (const auto drop : { Drop::unplugged, Drop::replaced })
            // The last of an upload's is a step before the hub's own status requests after it, whose number varies.
            for (const int at : std::set<int> { 1, juce::jmax (1, alone.sent / 2), job.hubAsksAfter ? alone.sent - 3 : alone.sent })
            {
                SCOPED_TRACE (juce::String (nameOf (drop)) + " at message " + juce::String (at) + " of " + juce::String (alone.sent));
                start (job);
                if (HasFatalFailure())
                    return;
                const auto withDrop = run (job, drop, at);
                EXPECT_EQ (withDrop.selected, alone.selected) << describe (withDrop);
                EXPECT_EQ (withDrop.page, alone.page) << describe (withDrop);
                EXPECT_EQ (withDrop.told, alone.told) << describe (withDrop) << "\nalone:\n" << describe (alone);
                if (! job.hubAsksAfter)
                    EXPECT_EQ (withDrop.sent, alone.sent) << describe (withDrop);
            }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryJobKind, HubOtherControllerDropJob, ::testing::Range<size_t> (0, jobs().size()),
                          [] (const ::testing::TestParamInfo<size_t>& info)
                          { return juce::String (jobs()[info.param].name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString(); });

// Idle: the Gannet's last page shown, another controller unplugged or replaced after it was read (its ports open),
// or unplugged never chosen: the Gannet stays selected with its page, nothing is said, and what is sent next reaches it.
TEST_F (HubOtherControllerDropTest, AnIdleSelectedControllerKeepsItsPageWhenAnotherGoes)
{
    const Job gannet { "Gannet", plugged<SimGannet>(), {}, busy };

    for (const bool otherWasRead : { true, false })
        for (const auto drop : { Drop::unplugged, Drop::replaced })
        {
            // A port never opened cannot tell one controller from the next: replacing it changes nothing to see.
            if (drop == Drop::replaced && ! otherWasRead)
                continue;
            SCOPED_TRACE (juce::String (nameOf (drop)) + (otherWasRead ? ", read before" : ", never chosen"));
            stop();
            ScriptedPrompts::current().reset();
            other = std::make_unique<SimPetrel> (folder.get());
            sim = gannet.plug (folder.get());
            hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
            hub->setSize (800, 600);
            if (otherWasRead)
            {
                traffic.watch (*hub, *other);
                ASSERT_TRUE (traffic.tickUntil ([this] { return hub->getConnectedDevices().size() == 2; }, 60000));
                hub->editDevice (nameOfConnected ("PETREL"));
                ASSERT_TRUE (traffic.tickUntil ([this] { return read(); }, 60000));
            }
            traffic.watch (*hub, *sim);
            ASSERT_TRUE (traffic.tickUntil ([this] { return hub->getConnectedDevices().size() == 2; }, 60000));
            hub->editDevice (nameOfConnected (""));
            ASSERT_TRUE (traffic.tickUntil ([this] { return read(); }, 60000));
            hub->changeDevicePage (hub->getCurrentDevice()->device->getNumberOfPages() - 1);
            const auto page = shownPage();
            auto* selected = hub->getCurrentDevice();
            ScriptedPrompts::current().shown.clear();

            if (drop == Drop::replaced)
            {
                oldSocket = folder / "old socket kept";
                ASSERT_EQ (::link (other->getSocketFile().getFullPathName().toRawUTF8(), oldSocket.getFullPathName().toRawUTF8()), 0);
            }
            other->unplug();
            if (drop == Drop::replaced)
                other = std::make_unique<SimPetrel> (folder.get());

            // A selection or page lost ends the case at once: what follows would wait on a sync of nothing.
            for (int tick = 0; tick < 4; ++tick)
            {
                traffic.settle();
                hub->tick();
                ASSERT_TRUE (handlePostedMessages());
                ASSERT_EQ (hub->getCurrentDevice(), selected) << "at tick " << tick;
                ASSERT_EQ (shownPage(), page) << "at tick " << tick;
            }
            EXPECT_EQ (hub->getConnectedDevices().size(), drop == Drop::unplugged ? 1 : 2);
            EXPECT_TRUE (ScriptedPrompts::current().shown.empty());

            // The sync's first request sent, then handled by whoever it reached: the Gannet, or nobody.
            sim->clearReceived();
            const int sentBefore = traffic.getHubSent();
            hub->syncCurrentDevice();
            ASSERT_TRUE (pumpUntil ([&] { return traffic.getHubSent() > sentBefore; }, 60000)) << "Device > Sync sent nothing";
            traffic.settle();
            EXPECT_GT (sim->getNumReceived(), 0) << "Device > Sync reaches the Gannet";
            ASSERT_TRUE (traffic.tickUntil ([this] { return read(); }, 60000));
        }
}

// Two controllers whose ports are open, the Dunlin selected after the Petrel: what each device sends goes to its own
// controller's port alone, whichever is selected; once the Petrel is unplugged, what its device sends reaches no port,
// and the Dunlin stays selected.
TEST (HubDeviceRouting, ADevicesMessagesReachItsOwnControllerWhicheverIsSelected)
{
    TempFolder usb;
    setenv ("SOLVANE_USB_ROOT", usb.get().getFullPathName().toRawUTF8(), 1);
    const juce::String dunlinPort ("Harlun Dunlin"), petrelPort ("Harlun Petrel");
    auto backend = std::make_unique<FakeMidiBackend>();
    auto& ports = *backend;
    ports.addPort (dunlinPort);
    ports.addPort (petrelPort);
    SolvaneComponent hub (std::move (backend), nullptr, false);
    hub.tick();
    ASSERT_EQ (hub.getConnectedDevices().size(), 2);

    Device* dunlin = nullptr;
    Device* petrel = nullptr;
    for (auto* connected : hub.getConnectedDevices())
        (connected->device->getName().containsIgnoreCase ("petrel") ? petrel : dunlin) = connected->device;
    ASSERT_TRUE (dunlin != nullptr && petrel != nullptr);
    hub.editDevice (petrel->getName());
    hub.editDevice (dunlin->getName());
    ASSERT_EQ (hub.getCurrentDevice()->device, dunlin);

    const auto sent = [&] { return std::make_pair (ports.sentTo (dunlinPort).size(), ports.sentTo (petrelPort).size()); };
    auto before = sent();
    petrel->requestFirmwareInfo();
    EXPECT_EQ (sent(), std::make_pair (before.first, before.second + 1)) << "the Petrel's request to the Petrel alone";
    before = sent();
    dunlin->requestFirmwareInfo();
    EXPECT_EQ (sent(), std::make_pair (before.first + 1, before.second)) << "the Dunlin's to the Dunlin alone";

    ports.removePort (petrelPort);
    hub.tick();
    ASSERT_EQ (hub.getConnectedDevices().size(), 1);
    EXPECT_EQ (hub.getCurrentDevice()->device, dunlin) << "the Dunlin stays selected";
    before = sent();
    petrel->requestFirmwareInfo();
    EXPECT_EQ (sent(), before) << "a controller gone gets nothing, nor does the selected one in its place";
    unsetenv ("SOLVANE_USB_ROOT");
}
