#include "PostedMessages.h"
#include "CapturingLogger.h"
#include "KeyStrokes.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "TestHelpers.h"
#include "WindowedPrompts.h"
#include "DeviceStatus.h"
#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace Solvane;

namespace
{
struct SilentModel
{
    const char* model; // as the messages name it
    std::function<std::unique_ptr<SimCompactController> (const juce::File&)> make;
};

const SilentModel silentModels[] {
    { "Dunlin", [] (const juce::File& f) { return std::make_unique<SimDunlin> (f); } },
    { "Finch", [] (const juce::File& f) { return std::make_unique<SimFinch> (f); } },
    { "Marten", [] (const juce::File& f) { return std::make_unique<SimMarten> (f); } },
    { "Ermine", [] (const juce::File& f) { return std::make_unique<SimErmine> (f); } },
    { "Lark", [] (const juce::File& f) { return std::make_unique<SimLark> (f); } },
};

constexpr juce::uint8 statusCommand = 0x74;

/** The status requests the simulated controller has been sent. */
int statusAsks (const SimCompactController& sim)
{
    const auto& head = sim.getModel().header;
    int n = 0;
    for (const auto& m : sim.getReceived())
        n += m.isSysEx() && (size_t) m.getSysExDataSize() > head.size()
                     && std::equal (head.begin(), head.end(), m.getSysExData()) && m.getSysExData()[head.size()] == statusCommand
                 ? 1 : 0;
    return n;
}

int countShown (const juce::String& title)
{
    int n = 0;
    for (auto& s : ScriptedPrompts::current().shown)
        n += s.title == title ? 1 : 0;
    return n;
}
} // namespace

// A controller that answers its version but never its status: each round (version read, status asked three
// times, dropped, found again) used to put up one more "Midi port closed / Trying reconnection..." box, though
// no port had closed. What happened, the controller going silent, is said once, naming the model; and the
// page beside the header never says no controller is there while the header lists one. Counted in rounds of
// the hub's ticks: each tick waits for the sync's worker to have moved on, so no verdict depends on speed.
TEST (HubSilentController, AControllerThatStopsAnsweringIsReportedOnceWhateverTheRounds)
{
    for (const auto& row : silentModels)
    {
        SCOPED_TRACE (row.model);
        TempFolder folder;
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        ScriptedPrompts::current().reset();

        auto sim = row.make (folder.get());
        sim->neverAnswer (statusCommand);
        auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        hub->setSize (800, 600);
        SettledTraffic traffic;
        traffic.watch (*hub, *sim);

        Device* device = nullptr;
        int rounds = 0, ticks = 0;
        bool pageSaidNoDevice = false;

        while (rounds < 3 && ticks < 600)
        {
            if (device == nullptr && ! hub->getConnectedDevices().isEmpty())
                device = hub->getConnectedDevices().getFirst()->device;
            if (device != nullptr && device->getStatus() == DEVICE_RECONNECT)
                ++rounds; // the hub acts on it at this tick

            traffic.settle(); // an answer on its way is in before the tick counts time without one
            hub->tick();
            ++ticks;

            // Let the replies in and the worker reach its next wait before the next tick.
            pumpUntil ([&] { return device == nullptr || device->getStatus() != DEVICE_SYNCING; }, 200);
            handlePostedMessages();

            if (hub->getShownPage() == nullptr && ! hub->getConnectedDevices().isEmpty())
                pageSaidNoDevice = pageSaidNoDevice || hub->getNoDevicePage().getTitle() == "No device detected.";
        }

        ASSERT_EQ (rounds, 3) << "in " << ticks << " ticks";
        EXPECT_EQ (countShown ("Midi port closed"), 0);
        ASSERT_EQ (countShown ("Controller not answering"), 1);
        const auto& box = ScriptedPrompts::current().shown.front();
        EXPECT_TRUE (box.message.startsWith ("The " + juce::String (row.model) + " on port \"")) << box.message;
        EXPECT_TRUE (box.message.contains ("stopped answering")) << box.message;
        EXPECT_FALSE (pageSaidNoDevice);

        // Found again and still silent: the page says so, and the header lists it.
        for (int i = 0; i < 3 && hub->getCurrentDevice() == nullptr; ++i)
        {
            traffic.settle();
            hub->tick();
            ASSERT_TRUE (handlePostedMessages());
        }
        ASSERT_NE (hub->getCurrentDevice(), nullptr);
        if (hub->getShownPage() == nullptr)
            EXPECT_EQ (hub->getNoDevicePage().getTitle(), "The " + juce::String (row.model) + " is not answering.");

        traffic.stop();
        hub.reset();
        sim.reset();
        unsetenv ("SOLVANE_USB_ROOT");
    }
}

// Once it has answered again, a later silence is news and is said again; so is one after it was unplugged.
TEST (HubSilentController, ASilenceAfterTheControllerAnsweredOrWasUnpluggedIsSaidAgain)
{
    TempFolder folder;
    setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
    ScriptedPrompts::current().reset();

    auto sim = std::make_unique<SimDunlin> (folder.get());
    sim->neverAnswer (statusCommand);
    auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    SettledTraffic traffic;
    traffic.watch (*hub, *sim);

    const auto runUntilShown = [&] (int count)
    {
        for (int i = 0; i < 400 && countShown ("Controller not answering") < count; ++i)
        {
            traffic.settle();
            hub->tick();
            handlePostedMessages();
        }
        return countShown ("Controller not answering");
    };

    ASSERT_EQ (runUntilShown (1), 1);

    // Unplugged and plugged in again, still silent: said again.
    sim->unplug();
    for (int i = 0; i < 3; ++i)
    {
        hub->tick();
        ASSERT_TRUE (handlePostedMessages());
    }
    ASSERT_TRUE (hub->getConnectedDevices().isEmpty());
    ASSERT_TRUE (sim->replug());
    traffic.recount(); // what went into the closed connection is lost
    EXPECT_EQ (runUntilShown (2), 2);

    traffic.stop();
    hub.reset();
    sim.reset();
    unsetenv ("SOLVANE_USB_ROOT");
}

// Silent, answering and read, then silent again, never unplugged: the second silence is news too. The box about the
// first was withdrawn once the controller answered, and the page shows its settings until the second.
TEST (HubSilentController, ASilenceAfterTheControllerAnsweredAndWasReadIsSaidAgain)
{
    TempFolder folder;
    setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
    ScriptedPrompts::current().reset();

    auto sim = std::make_unique<SimDunlin> (folder.get());
    sim->neverAnswer (statusCommand);
    auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    hub->setSize (800, 600);
    SettledTraffic traffic;
    traffic.watch (*hub, *sim);

    // Settled ticks with a budget of a minute: a loaded machine takes more of them, never a wrong verdict.
    const auto tickUntil = [&] (const std::function<bool()>& condition) { return traffic.tickUntil (condition, 60000); };
    const auto read = [&]
    {
        auto* cd = hub->getCurrentDevice();
        return cd != nullptr && cd->device->getStatus() == DEVICE_READY && cd->device->getGlobalStatus() == DEVICE_MODE_APPLICATION
            && hub->getShownPage() != nullptr;
    };

    ASSERT_TRUE (tickUntil ([] { return countShown ("Controller not answering") == 1; }));
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Controller not answering"), 1);

    sim->answerAgain (statusCommand);
    ASSERT_TRUE (tickUntil (read)) << "read once it answers";
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Controller not answering"), 0) << "the box went once it answered";

    // Silent again, still plugged in: the next read finds it so and says so once more.
    auto* page = hub->getShownPage();
    sim->neverAnswer (statusCommand);
    hub->syncCurrentDevice();
    ASSERT_TRUE (tickUntil ([] { return countShown ("Controller not answering") == 2; }));
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Controller not answering"), 1) << "one box up, not two";

    // Through a round of asking its status again, it stays selected, its page stays and says that it does not answer.
    const int asksBefore = statusAsks (*sim);
    bool dropped = false, pageLeft = false;
    ASSERT_TRUE (tickUntil ([&]
                            {
                                dropped = dropped || hub->getCurrentDevice() == nullptr;
                                pageLeft = pageLeft || hub->getShownPage() != page;
                                return statusAsks (*sim) >= asksBefore + 3 && hub->getCurrentDevice() != nullptr
                                    && hub->getCurrentDevice()->device->getStatus() == DEVICE_READY;
                            }));
    EXPECT_FALSE (dropped);
    EXPECT_FALSE (pageLeft);
    EXPECT_EQ (hub->getShownPage(), page);
    EXPECT_TRUE (hub->getUnreadNote().isVisible());
    EXPECT_TRUE (hub->getUnreadNote().getText().contains ("does not answer")) << hub->getUnreadNote().getText();

    traffic.stop();
    hub.reset();
    sim.reset();
    unsetenv ("SOLVANE_USB_ROOT");
}

// At most one "Controller not answering" box per controller, and never one whose cause has passed: a Lark that
// answers its version but never its status is unplugged, plugged in again still silent, unplugged again; each
// unplug withdraws the box about it. Then it comes back answering everything, or answers again without an unplug:
// its sync's progress window holds the boxes back, and the box about the silence that ended does not return over
// the page the sync has read. JUCE's own boxes, shown as the person meets them.
TEST (HubSilentController, ABoxAboutASilenceThatHasPassedIsWithdrawnAndNeverReturns)
{
    for (const bool unplugBeforeAnswering : { true, false })
    {
        SCOPED_TRACE (unplugBeforeAnswering ? "unplugged, then answering" : "answering again, never unplugged");
        TempFolder folder;
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        ScriptedPrompts::current().reset();
        RealBoxPrompts prompts;

        auto sim = std::make_unique<SimLark> (folder.get());
        sim->neverAnswer (statusCommand);
        auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        hub->setSize (800, 600);
        SettledTraffic traffic;
        traffic.watch (*hub, *sim);

        int mostUp = 0;
        const auto tickUntil = [&] (const std::function<bool()>& condition)
        {
            const auto end = juce::Time::getMillisecondCounter() + 60000u; // generous for the real threads and windows
            while (! condition() && juce::Time::getMillisecondCounter() < end)
            {
                traffic.settle();
                hub->tick();
                handlePostedMessages();
                mostUp = juce::jmax (mostUp, prompts.countUp ("Controller not answering"));
            }
            return condition();
        };
        const auto unplug = [&]
        {
            sim->unplug();
            int polls = 0; // the polls that notice the port gone, even while the silent controller is between rounds
            return tickUntil ([&] { return ++polls > 3 && hub->getConnectedDevices().isEmpty(); });
        };

        ASSERT_TRUE (tickUntil ([&] { return RealBoxPrompts::findBox ("Controller not answering") != nullptr; }));
        ASSERT_TRUE (unplug());
        EXPECT_EQ (prompts.countUp ("Controller not answering"), 0) << "withdrawn at the unplug";
        EXPECT_EQ (RealBoxPrompts::findBox ("Controller not answering"), nullptr);

        ASSERT_TRUE (sim->replug());
        traffic.recount();
        ASSERT_TRUE (tickUntil ([&] { return prompts.countUp ("Controller not answering") == 1; })) << "still silent: said again";
        if (unplugBeforeAnswering)
        {
            ASSERT_TRUE (unplug());
            EXPECT_EQ (prompts.countUp ("Controller not answering"), 0);
            sim->answerAgain (statusCommand);
            ASSERT_TRUE (sim->replug());
            traffic.recount();
        }
        else
        {
            sim->answerAgain (statusCommand);
        }

        const auto read = [&]
        {
            auto* cd = hub->getCurrentDevice();
            return cd != nullptr && cd->device->getStatus() == DEVICE_READY && cd->device->getGlobalStatus() == DEVICE_MODE_APPLICATION
                && hub->getShownPage() != nullptr;
        };
        ASSERT_TRUE (tickUntil (read)) << "its complete sync has read it";
        traffic.tickTimes (20); // and the hub runs on a while

        EXPECT_EQ (mostUp, 1) << "never two stacked";
        EXPECT_EQ (prompts.countUp ("Controller not answering"), 0);
        EXPECT_EQ (RealBoxPrompts::findBox ("Controller not answering"), nullptr) << "the old box is not back over the page";

        while (auto* window = modalAlertWindow())
            window->exitModalState (0);
        traffic.stop();
        hub.reset();
        sim.reset();
        handleWhatCameAndPosted();
        unsetenv ("SOLVANE_USB_ROOT");
    }
}

// A controller that answers its version but never its status, round after round (found, version read, status asked
// three times, dropped, found again): the box about its silence is raised once and stays up, the one window that
// takes the keys, through every round; no round takes it down, shows it again or says anything else. Closed by the
// person, it stays closed through the rounds that follow; once the controller answers its status it is read. JUCE's
// own boxes and the jobs' windows, as the person meets them; the rounds are counted in the hub's ticks, each once
// the sync's worker has moved on.
TEST (HubSilentController, TheBoxAboutASilenceStaysUpThroughTheRoundsUntilClosedAndIsNotSaidAgain)
{
    // Quick passes: each waits for what is on its way all the same, and the verdicts count the hub's ticks.
    struct QuickPasses
    {
        QuickPasses()
        {
            WorkerThread::setTickOverrideMs (20);
            CompactWorkerThread::setTickIntervalMs (2);
        }
        ~QuickPasses()
        {
            WorkerThread::setTickOverrideMs (0);
            CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        }
    } quickPasses;

    for (const auto& row : silentModels)
    {
        SCOPED_TRACE (row.model);
        TempFolder folder;
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        ScriptedPrompts::current().reset();
        RealBoxPrompts prompts;

        auto sim = row.make (folder.get());
        sim->neverAnswer (statusCommand);
        auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        hub->setSize (800, 600);
        SettledTraffic traffic;
        traffic.watch (*hub, *sim);

        const auto title = juce::String ("Controller not answering");
        const auto device = [&]() -> Device*
        {
            auto* cd = hub->getCurrentDevice();
            return cd != nullptr ? cd->device : nullptr;
        };
        const auto settledTick = [&]
        {
            traffic.settle(); // an answer on its way is in before the tick counts time without one
            hub->tick();
            // The worker reaches its next wait before the next tick; it moves on in real time, the verdict in ticks.
            pumpUntil ([&] { return device() == nullptr || device()->getStatus() != DEVICE_SYNCING; }, 5000);
            handlePostedMessages();
        };
        int said = 0; // times the box was put up, taken down by the hub or not
        const auto countSaid = [&]
        {
            said = 0;
            for (auto& s : prompts.shown)
                said += s.title == title ? 1 : 0;
            return said;
        };
        // Runs the given rounds of dropping and finding the controller, checking after every tick.
        const auto runRounds = [&] (int rounds, const std::function<void()>& check)
        {
            int seen = 0, ticks = 0;
            while (seen < rounds && ticks < 300 * rounds)
            {
                if (device() != nullptr && device()->getStatus() == DEVICE_RECONNECT)
                    ++seen; // the hub acts on it at this tick
                settledTick();
                ++ticks;
                check();
            }
            return seen;
        };

        int ticks = 0;
        while (RealBoxPrompts::findBox (title) == nullptr && ticks++ < 600)
            settledTick();
        juce::Component::SafePointer<juce::AlertWindow> box (RealBoxPrompts::findBox (title));
        ASSERT_NE (box, nullptr) << "said once it went silent";

        juce::String broken;
        ASSERT_EQ (runRounds (2, [&]
                   {
                       if (! broken.isEmpty())
                           return;
                       // Brought in front of a job window, the box is the same window, still up, with its keys.
                       if (auto* shown = RealBoxPrompts::findBox (title))
                           box = shown;
                       else
                           broken = "the box was taken down";
                       if (! broken.isEmpty())
                           return;
                       if (juce::Component::getCurrentlyModalComponent() != box)
                           broken = "another window took the keys from the box";
                       else if (countSaid() != 1)
                           broken = "said " + juce::String (said) + " times";
                   }), 2);
        EXPECT_TRUE (broken.isEmpty()) << broken;
        EXPECT_EQ (prompts.shown.size(), 1u) << "the rounds say nothing else";

        // The person closes it: the rounds that follow do not bring it back.
        ASSERT_NE (box, nullptr);
        auto* ok = dynamic_cast<juce::Button*> (box->getChildComponent (0));
        for (int i = 0; ok == nullptr && i < box->getNumChildComponents(); ++i)
            ok = dynamic_cast<juce::Button*> (box->getChildComponent (i));
        ASSERT_NE (ok, nullptr);
        ok->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return RealBoxPrompts::findBox (title) == nullptr; }, 60000));
        bool back = false;
        ASSERT_EQ (runRounds (1, [&] { back = back || RealBoxPrompts::findBox (title) != nullptr; }), 1);
        EXPECT_FALSE (back) << "a closed box stays closed while the silence lasts";
        EXPECT_EQ (countSaid(), 1);

        // It answers its status: read, and nothing more is said of the silence that ended.
        sim->answerAgain (statusCommand);
        ASSERT_TRUE (traffic.tickUntil ([&]
                                        {
                                            return device() != nullptr && device()->getStatus() == DEVICE_READY
                                                && device()->getGlobalStatus() == DEVICE_MODE_APPLICATION
                                                && hub->getShownPage() != nullptr;
                                        }, 60000)) << "read once it answers";
        EXPECT_EQ (countSaid(), 1);
        EXPECT_EQ (RealBoxPrompts::findBox (title), nullptr);

        while (auto* window = modalAlertWindow())
            window->exitModalState (0);
        traffic.stop();
        hub.reset();
        sim.reset();
        handleWhatCameAndPosted();
        unsetenv ("SOLVANE_USB_ROOT");
    }
}

// A controller still asked for its version is listed in the header; the page beside it says the truth.
TEST (HubSilentController, ThePageBesideTheHeaderSaysWhatTheHeaderShows)
{
    TempFolder folder;
    setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
    auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    hub->setSize (800, 600);
    hub->tick();
    EXPECT_EQ (hub->getNoDevicePage().getTitle(), "No device detected.");

    auto sim = std::make_unique<SimLark> (folder.get());
    sim->setBehaviour (SimController::Behaviour::silent);
    hub->tick();
    ASSERT_NE (hub->getCurrentDevice(), nullptr);
    EXPECT_TRUE (hub->getNoDevicePage().isVisible());
    EXPECT_EQ (hub->getNoDevicePage().getTitle(), "Waiting for the Lark.");
    EXPECT_TRUE (hub->getNoDevicePage().getBodyText().contains ("The Lark on port \"Harlun Lark\""))
        << hub->getNoDevicePage().getBodyText();

    sim->unplug();
    hub->tick();
    EXPECT_TRUE (hub->getConnectedDevices().isEmpty());
    EXPECT_EQ (hub->getNoDevicePage().getTitle(), "No device detected.");

    hub.reset();
    sim.reset();
    unsetenv ("SOLVANE_USB_ROOT");
}

// The dead-port rules, for a controller of each family: one whose process died (its socket file left behind,
// nobody serving it) is dropped at the next polls, not after its requests time out, and not found again until it
// is served again; one whose port refuses from the start is never listed, and found once it is served.
TEST (HubDeadPort, EveryFamilyIsDroppedAtOnceWhenItsProcessDiesAndFoundWhenItReturns)
{
    for (const auto& row : silentModels)
    {
        SCOPED_TRACE (row.model);
        TempFolder folder;
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        ScriptedPrompts::current().reset();
        auto sim = row.make (folder.get());
        SocketFolderMidiBackend* backend = nullptr; // the hub's
        const auto makeHub = [&]
        {
            auto ports = std::make_unique<SocketFolderMidiBackend> (folder.get());
            backend = ports.get();
            return std::make_unique<SolvaneComponent> (std::move (ports), nullptr, false);
        };
        auto hub = makeHub();
        SettledTraffic traffic;
        traffic.watch (*hub, *sim);
        const auto versionRead = [&]
        {
            auto* cd = hub->getCurrentDevice();
            return cd != nullptr && cd->firmwareVersion >= 0;
        };
        const auto listed = [&]
        {
            for (const auto& port : backend->getAvailableInputs())
                if (port.name == sim->getPortName())
                    return true;
            return false;
        };

        hub->tick();
        ASSERT_TRUE (pumpUntil (versionRead, 60000));
        ASSERT_TRUE (handlePostedMessages());

        sim->die();
        ASSERT_TRUE (sim->getSocketFile().exists()) << "the stale socket file stays";
        // The hub's connection learns of the hang-up on its reader thread; no tick is counted until it has.
        ASSERT_TRUE (pumpUntil ([&] { return ! listed(); }, 60000)) << "the hung-up port is no longer listed";
        int ticks = 0;
        while (! hub->getConnectedDevices().isEmpty() && ticks < 40)
        {
            ASSERT_TRUE (handlePostedMessages());
            hub->tick();
            ++ticks;
        }
        EXPECT_TRUE (hub->getConnectedDevices().isEmpty());
        EXPECT_LE (ticks, 3) << "dropped at the poll after its connection was hung up";

        for (int i = 0; i < 10; ++i)
        {
            ASSERT_TRUE (handlePostedMessages());
            hub->tick();
        }
        EXPECT_TRUE (hub->getConnectedDevices().isEmpty()) << "a socket nobody serves is no controller";
        EXPECT_EQ (hub->getNoDevicePage().getTitle(), "No device detected.");

        ASSERT_TRUE (sim->replug());
        traffic.recount(); // what went into the dead connection is lost
        EXPECT_TRUE (traffic.tickUntil (versionRead, 60000)) << "found again when it returns";

        // A port refusing from the hub's start.
        traffic.stop();
        hub.reset();
        sim->die();
        hub = makeHub();
        traffic.watch (*hub, *sim);
        ScriptedPrompts::current().reset();
        for (int i = 0; i < 6; ++i)
        {
            ASSERT_TRUE (handlePostedMessages());
            hub->tick();
        }
        EXPECT_TRUE (hub->getConnectedDevices().isEmpty());
        EXPECT_LE (ScriptedPrompts::current().shown.size(), 1u) << "at most the one failed open is reported";
        ASSERT_TRUE (sim->replug());
        traffic.recount();
        EXPECT_TRUE (traffic.tickUntil (versionRead, 60000));

        traffic.stop();
        hub.reset();
        sim.reset();
        unsetenv ("SOLVANE_USB_ROOT");
    }
}

// A Lark that answers its version but never its status, chosen beside a Dunlin never selected: through the hub's
// rounds of asking its status again the Lark stays selected with the Sequences page the person chose, and the page
// beside the header never says no controller is there while its port is listed; it says that it does not answer.
// A Device > Sync the person chooses then ends for the silence and says so in one box, not by its window going.
TEST (HubSilentController, ASilentControllerKeepsItsChosenPageThroughTheRoundsAndItsSyncSaysWhyItEnded)
{
    TempFolder folder;
    setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
    ScriptedPrompts::current().reset();

    auto lark = std::make_unique<SimLark> (folder.get());
    lark->neverAnswer (statusCommand);
    SimDunlin dunlin (folder.get());
    auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    hub->setSize (800, 600);
    SettledTraffic traffic;
    traffic.watch (*hub, *lark);

    bool saidAbsent = false, found = false;
    const auto look = [&]
    {
        // From the first poll that found its port on.
        found = found || ! hub->getConnectedDevices().isEmpty();
        saidAbsent = saidAbsent
                     || (found && hub->getNoDevicePage().isVisible() && hub->getNoDevicePage().getTitle() == "No device detected.");
    };
    const auto tickUntil = [&] (const std::function<bool()>& condition)
    {
        return traffic.tickUntil ([&] { look(); return condition(); }, 60000);
    };
    const auto larkName = [&]
    {
        for (auto* connected : hub->getConnectedDevices())
            if (connected->device->getName().containsIgnoreCase ("lark"))
                return connected->device->getName();
        return juce::String();
    };

    ASSERT_TRUE (tickUntil ([&] { return hub->getConnectedDevices().size() == 2; }));
    EXPECT_EQ (hub->getCurrentDevice(), nullptr) << "two found: the person chooses";
    hub->editDevice (larkName());
    ASSERT_TRUE (tickUntil ([&] { return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->firmwareVersion >= 0; }));
    auto* device = hub->getCurrentDevice()->device;

    hub->changeDevicePage (1);
    auto* sequences = hub->getShownPage();
    ASSERT_NE (sequences, nullptr);
    ASSERT_EQ (sequences, device->getPage (1));

    // Two rounds: each asks the Lark's status again (three times) and is left unanswered; the Lark is never dropped.
    const int asksBefore = statusAsks (*lark);
    bool dropped = false, pageLeft = false;
    ASSERT_TRUE (tickUntil ([&]
                            {
                                dropped = dropped || hub->getCurrentDevice() == nullptr;
                                pageLeft = pageLeft || hub->getShownPage() != sequences;
                                return statusAsks (*lark) >= asksBefore + 6 && device->getStatus() == DEVICE_READY;
                            }));
    EXPECT_FALSE (dropped) << "the silent Lark stays selected";
    EXPECT_FALSE (pageLeft) << "the chosen page stays through the rounds";
    EXPECT_EQ (hub->getCurrentDevice()->device, device);
    EXPECT_EQ (hub->getShownPage(), sequences);
    EXPECT_TRUE (hub->getUnreadNote().isVisible());
    EXPECT_TRUE (hub->getUnreadNote().getText().contains ("does not answer")) << hub->getUnreadNote().getText();
    EXPECT_FALSE (saidAbsent);
    EXPECT_EQ (countShown ("Controller not answering"), 1) << "the silence said once through the rounds";

    // The person's sync, between two rounds: it ends for the silence and says so.
    hub->syncCurrentDevice();
    ASSERT_TRUE (tickUntil ([&] { return countShown ("Controller not answering") == 2; }));
    const auto& box = ScriptedPrompts::current().shown.back();
    EXPECT_TRUE (box.message.startsWith ("The Lark on port \"")) << box.message;
    EXPECT_TRUE (box.message.contains ("sync read nothing")) << box.message;
    EXPECT_EQ (ScriptedPrompts::current().countUp ("Controller not answering"), 1) << "one box up, not two";
    ASSERT_TRUE (tickUntil ([&] { return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->firmwareVersion >= 0; }));
    EXPECT_EQ (hub->getShownPage(), sequences);
    EXPECT_FALSE (saidAbsent);

    // Unplugged, it is absent: its page goes (and the one controller left is selected, as at any unplug).
    lark->unplug();
    ASSERT_TRUE (tickUntil ([&] { return hub->getConnectedDevices().size() == 1; }));
    EXPECT_NE (hub->getShownPage(), sequences);
    EXPECT_TRUE (hub->getCurrentDevice() == nullptr || hub->getCurrentDevice()->device != device);

    traffic.stop();
    hub.reset();
    lark.reset();
    unsetenv ("SOLVANE_USB_ROOT");
}

// A Lark that answers its version but never its status (as `solvane-sim --lark --never-answer 74`), selected: it
// stays, as the README says. Its button, its selection, its ports, its page and its page buttons stay through every
// later ask of its status; the log tells no drop and no new selection; one "Controller not answering" box says it,
// holding the keyboard, and Return closes it. Once the Lark answers its status it is read. The waits are for what
// the hub and the controller do (the box, the status asked again), never for a time.
TEST (HubSilentController, AControllerSilentOnItsStatusStaysAndItsBoxClosesWithReturn)
{
    TempFolder folder;
    setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
    ScriptedPrompts::current().reset();
    RealBoxPrompts prompts;
    CapturingLogger log;

    auto lark = std::make_unique<SimLark> (folder.get());
    lark->neverAnswer (statusCommand);
    auto hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
    hub->setSize (800, 600);
    hub->addToDesktop (0);
    hub->setVisible (true);
    SettledTraffic traffic;
    traffic.watch (*hub, *lark);
    const juce::String title ("Controller not answering");

    ASSERT_TRUE (traffic.tickUntil ([&] { return RealBoxPrompts::findBox (title) != nullptr; }, 60000))
        << "the silence was never said";
    auto* selected = hub->getCurrentDevice();
    ASSERT_NE (selected, nullptr);
    auto* device = selected->device;
    auto* page = hub->getShownPage();
    ASSERT_NE (page, nullptr);
    ASSERT_GT (hub->getPanel().getNumPageButtons(), 0);
    const int connections = lark->getNumConnections();
    const int linesBefore = log.getLines().size();
    const auto asksBefore = statusAsks (*lark);

    // Two more looks for its status, each asked three times and unanswered; checked between any two ticks.
    juce::String broken;
    ASSERT_TRUE (traffic.tickUntil ([&]
                                    {
                                        if (broken.isEmpty())
                                        {
                                            if (hub->getCurrentDevice() == nullptr || hub->getCurrentDevice()->device != device)
                                                broken = "the Lark was no longer selected";
                                            else if (hub->getConnectedDevices().size() != 1)
                                                broken = "its button went";
                                            else if (hub->getShownPage() != page)
                                                broken = "its page went";
                                            else if (hub->getPanel().getNumPageButtons() == 0)
                                                broken = "its page buttons went";
                                            else if (RealBoxPrompts::findBox (title) == nullptr)
                                                broken = "the box went";
                                        }
                                        return ! broken.isEmpty() || statusAsks (*lark) >= asksBefore + 6;
                                    }, 120000))
        << "its status was not asked again";
    EXPECT_TRUE (broken.isEmpty()) << broken;
    EXPECT_EQ (lark->getNumConnections(), connections) << "its ports were closed and opened again";
    int said = 0;
    for (auto& s : prompts.shown)
        said += s.title == title ? 1 : 0;
    EXPECT_EQ (said, 1) << "the silence was said more than once";
    const auto lines = log.getLines();
    for (int i = linesBefore; i < lines.size(); ++i)
    {
        EXPECT_FALSE (lines[i].startsWith ("Controller gone")) << lines[i];
        EXPECT_FALSE (lines[i].startsWith ("Controller selected")) << lines[i];
        EXPECT_FALSE (lines[i].startsWith ("Controller connected")) << lines[i];
    }

    // The box holds the keyboard: Return, pressed through the X server, closes it.
    auto* box = RealBoxPrompts::findBox (title);
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (KeyStrokes::windowHasKeys (*box)) << "the box does not hold the keyboard";
    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
    EXPECT_TRUE (pumpUntil ([&] { return RealBoxPrompts::findBox (title) == nullptr; }, 60000)) << "Return left the box up";

    // It answers its status: it is read, its page still the one shown.
    lark->answerAgain (statusCommand);
    ASSERT_TRUE (traffic.tickUntil ([&]
                                    {
                                        return device->getStatus() == DEVICE_READY && device->getGlobalStatus() == DEVICE_MODE_APPLICATION;
                                    }, 120000)) << "never read once it answered";
    EXPECT_EQ (hub->getCurrentDevice()->device, device);
    EXPECT_EQ (hub->getShownPage(), page);
    EXPECT_EQ (RealBoxPrompts::findBox (title), nullptr);

    while (auto* window = modalAlertWindow())
        window->exitModalState (0);
    traffic.stop();
    hub.reset();
    lark.reset();
    handleWhatCameAndPosted();
    unsetenv ("SOLVANE_USB_ROOT");
}
