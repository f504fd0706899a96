#include "CapturingLogger.h"
#include "KeyStrokes.h"
#include "ScreenGrab.h"
#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimDunlin.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "WindowedPrompts.h"
#include "XEventQueue.h"

#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace Solvane;

namespace
{
constexpr juce::uint8 statusCommand = 0x74;

/** A press, a move and a release handed to the window's peer, as the system hands a person's; each a call of its own. */
class PeerPointer
{
public:
    explicit PeerPointer (juce::Component& windowContent) : window (windowContent) {}

    void press (juce::Point<int> at) { send (at, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<int> at) { send (at, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<int> at) { send (at, 0); }

    void click (juce::Point<int> at)
    {
        press (at);
        release (at);
    }

private:
    void send (juce::Point<int> at, int buttons)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        const juce::ModifierKeys mods (buttons);
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (window.localPointToGlobal (at).toFloat()),
                                mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 100);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    juce::Component& window;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/** A job that runs, sending nothing, until its thread is stopped: held in its window as an upload is. */
class RunningJob : public WorkerJob
{
public:
    using WorkerJob::WorkerJob;
    bool tick() override { return true; }
    int getTickIntervalMs() const override { return 5; }
};
} // namespace

/** The real hub over a port folder of several simulated controllers, its ticks stepped once nothing is on its way
    between it and the controller the test watches; the worker jobs' passes quick. */
class HubSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        (folder / "usb").createDirectory();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        WorkerThread::setTickOverrideMs (5);
        CompactWorkerThread::setTickIntervalMs (2);
    }

    void TearDown() override
    {
        traffic.stop();
        if (hub != nullptr && hub->isOnDesktop())
            hub->removeFromDesktop();
        hub.reset();
        sims.clear();
        if (oldSocket != juce::File())
            ::unlink (oldSocket.getFullPathName().toRawUTF8());
        WorkerThread::setTickOverrideMs (0);
        CompactWorkerThread::setTickIntervalMs (CompactWorkerThread::defaultTickIntervalMs);
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
    }

    template <typename Sim>
    Sim& plug()
    {
        auto sim = std::make_unique<Sim> (folder.get());
        auto& plugged = *sim;
        sims.push_back (std::move (sim));
        return plugged;
    }

    /** The hub over what is plugged, every controller listed; on the desktop for the tests that press its buttons. */
    void startHub (bool onDesktop = false)
    {
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), nullptr, false);
        hub->setSize (800, 570);
        if (onDesktop)
        {
            hub->addToDesktop (0);
            hub->setVisible (true);
        }
        // A poll finds what is plugged; a connection the machine is slow to make is found at a later one.
        tickSettledUntil (*hub, [] { handlePostedMessages(); }, [&] { return hub->getConnectedDevices().size() >= (int) sims.size(); },
                          60000, 5);
        ASSERT_EQ (hub->getConnectedDevices().size(), (int) sims.size());
    }

    /** The device the hub found on this controller's port. */
    juce::String nameOn (const SimController& sim) const
    {
        for (auto* connected : hub->getConnectedDevices())
            if (connected->inputs.getFirst()->deviceInfo.name == sim.getPortName())
                return connected->device->getName();
        return {};
    }

    juce::String selected() const
    {
        auto* current = hub->getCurrentDevice();
        return current != nullptr ? current->device->getName() : juce::String ("none");
    }

    /** The controller chosen and read whole, its first page shown. */
    void chooseAndRead (SimController& sim)
    {
        traffic.watch (*hub, sim);
        const auto name = nameOn (sim);
        hub->editDevice (name);
        ASSERT_TRUE (traffic.tickUntil ([&] { return isRead (name); }, 60000)) << name << " read";
    }

    bool isRead (const juce::String& name) const
    {
        auto* current = hub->getCurrentDevice();
        return current != nullptr && current->device->getName() == name && current->firmwareVersion >= 0
               && current->device->getStatus() == DEVICE_READY && current->device->isSynced() && hub->getShownPage() != nullptr
               && ! WorkerThread::readRunsFor (current->device);
    }

    /** Another controller's socket in its place, the old one kept linked so that the new file is another. */
    template <typename Sim>
    Sim& replace (size_t index)
    {
        oldSocket = folder / "old socket kept";
        EXPECT_EQ (::link (sims[index]->getSocketFile().getFullPathName().toRawUTF8(), oldSocket.getFullPathName().toRawUTF8()), 0);
        sims[index]->unplug();
        sims[index] = std::make_unique<Sim> (folder.get());
        return dynamic_cast<Sim&> (*sims[index]);
    }

    TempFolder folder;
    std::vector<std::unique_ptr<SimController>> sims;
    std::unique_ptr<SolvaneComponent> hub;
    SettledTraffic traffic;
    juce::File oldSocket;
};

// The Finch in use, a Dunlin (and a Petrel) beside it: replaced under its port name within one poll, or unplugged
// and plugged in again polls later while nothing else was selected, it is selected again at the poll that finds it,
// asked its version and read, as after a loose cable. Meanwhile the page says the Finch was unplugged. With only the
// Dunlin left, the Dunlin is selected on its own (exactly one connected) and stays so when the Finch is back.
TEST_F (HubSelectionTest, TheControllerInUseComesBackSelectedOnItsPort)
{
    struct Case
    {
        const char* name;
        bool replacedWithinAPoll, petrelBeside, selectedAgain;
    };
    const Case cases[] {
        { "replaced within a poll", true, false, true },
        { "unplugged and plugged in again, two beside it", false, true, true },
        { "unplugged and plugged in again, one beside it", false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TearDown();
        SetUp();
        auto& dunlin = plug<SimDunlin>();
        plug<SimFinch>();
        if (c.petrelBeside)
            plug<SimPetrel>();
        startHub();
        if (HasFatalFailure())
            return;
        chooseAndRead (dunlin);
        chooseAndRead (*sims[1]);
        if (HasFatalFailure())
            return;
        const auto finch = nameOn (*sims[1]);
        const auto port = sims[1]->getPortName();

        SimFinch* back = nullptr;
        if (c.replacedWithinAPoll)
        {
            back = &replace<SimFinch> (1);
        }
        else
        {
            sims[1]->unplug();
            traffic.settle();
            hub->tick();
            ASSERT_TRUE (handlePostedMessages()); // what the poll posted handled
            EXPECT_EQ (hub->getHeader().getDeviceList().findButton (finch), nullptr);
            if (c.petrelBeside)
            {
                EXPECT_EQ (selected(), "none");
                EXPECT_EQ (hub->getNoDevicePage().getTitle(), "The Finch was unplugged.");
                EXPECT_TRUE (hub->getNoDevicePage().getBodyText().startsWith ("The Finch on port \"" + port + "\" was unplugged."))
                    << hub->getNoDevicePage().getBodyText();
                hub->tick();
                EXPECT_EQ (selected(), "none") << "nothing selected on its own";
            }
            else
            {
                EXPECT_EQ (selected(), nameOn (dunlin)) << "the one left is selected on its own";
            }
            sims[1] = std::make_unique<SimFinch> (folder.get());
            back = dynamic_cast<SimFinch*> (sims[1].get());
        }

        traffic.watch (*hub, *back);
        hub->tick(); // the poll that finds it
        if (! c.selectedAgain)
        {
            EXPECT_EQ (selected(), nameOn (dunlin)) << "another's selection is not taken";
            EXPECT_EQ (back->getNumReceived(), 0);
            continue;
        }
        EXPECT_EQ (selected(), finch) << "selected again at the poll that found it";
        EXPECT_TRUE (hub->getHeader().getDeviceList().findButton (finch)->isSelectedController());
        ASSERT_TRUE (back->waitForReceived (1, 60000)) << "asked its version";
        EXPECT_TRUE (traffic.tickUntil ([&] { return isRead (finch); }, 60000)) << "and read";
        EXPECT_EQ (ScriptedPrompts::current().shown.size(), 0u) << ScriptedPrompts::current().shown.front().message;
    }
}

// A controller whose process has just gone, clicked before the next poll has seen it go: the person is told that it
// is no longer connected (naming it and its port), its button goes, and the Dunlin stays selected with its page.
TEST_F (HubSelectionTest, AControllerGoneBeforeThePollIsNotSelectedAndTheSelectionStays)
{
    auto& dunlin = plug<SimDunlin>();
    auto& finch = plug<SimFinch>();
    startHub();
    if (HasFatalFailure())
        return;
    chooseAndRead (dunlin);
    if (HasFatalFailure())
        return;
    const auto dunlinName = nameOn (dunlin), finchName = nameOn (finch);
    auto* page = hub->getShownPage();

    finch.die();
    hub->getHeader().getDeviceList().findButton (finchName)->triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return ! ScriptedPrompts::current().shown.empty(); }, 60000)) << "said nothing";

    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    const auto& told = ScriptedPrompts::current().shown.front();
    EXPECT_EQ (told.title, "Controller Not Connected");
    EXPECT_EQ (told.message, "The Finch on port \"" + finch.getPortName()
                                 + "\" is no longer connected, so it was not selected. Plug it in again to use it.\n"
                                   "The Dunlin on port \"" + dunlin.getPortName() + "\" stays selected.");
    EXPECT_EQ (selected(), dunlinName);
    EXPECT_EQ (hub->getShownPage(), page);
    EXPECT_TRUE (hub->getHeader().getDeviceList().findButton (dunlinName)->isSelectedController());

    // The poll then drops it as every port gone, and says nothing more.
    hub->tick();
    ASSERT_TRUE (handlePostedMessages()); // what the poll posted handled
    EXPECT_EQ (selected(), dunlinName);
    EXPECT_EQ (hub->getHeader().getDeviceList().findButton (finchName), nullptr);
    EXPECT_EQ (ScriptedPrompts::current().shown.size(), 1u);
}

// A Lark that gives its version but never its status, selected beside a Dunlin: through its rounds of being dropped
// and found again, its button never leaves the header (nor moves, nor loses its frame); unplugged, it goes.
TEST_F (HubSelectionTest, ASilentControllersButtonStaysThroughItsRounds)
{
    plug<SimDunlin>();
    auto& lark = plug<SimLark>();
    lark.neverAnswer (statusCommand);
    startHub();
    if (HasFatalFailure())
        return;
    auto& list = hub->getHeader().getDeviceList();
    const auto name = nameOn (lark);
    traffic.watch (*hub, lark);
    hub->editDevice (name);
    const auto bounds = list.findButton (name)->getBounds();

    int rounds = 0;
    for (int tick = 0; tick < 600 && rounds < 2; ++tick)
    {
        if (hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device->getStatus() == DEVICE_RECONNECT)
            ++rounds; // dropped at this tick
        traffic.settle();
        hub->tick();
        ASSERT_TRUE (handlePostedMessages());
        auto* button = list.findButton (name);
        ASSERT_NE (button, nullptr) << "gone at tick " << tick << ", round " << rounds;
        EXPECT_EQ (button->getBounds(), bounds);
        EXPECT_TRUE (button->isSelectedController()) << "at tick " << tick;
    }
    ASSERT_EQ (rounds, 2);

    lark.unplug();
    traffic.settle();
    hub->tick();
    EXPECT_EQ (list.findButton (name), nullptr);
}

// Five controllers in rows; the person presses the Petrel's button, the Lark drops out and the rows close up before
// the release, the pointer shaking by a pixel: the Petrel is selected, not what came under the pointer.
TEST_F (HubSelectionTest, APressSelectsTheControllerUnderThePointerWhateverMovesBeforeTheRelease)
{
    plug<SimDunlin>();
    auto& lark = plug<SimLark>();
    auto& petrel = plug<SimPetrel>();
    plug<SimGannet>();
    plug<SimMarten>();
    startHub (true);
    if (HasFatalFailure())
        return;
    auto& list = hub->getHeader().getDeviceList();
    const auto petrelName = nameOn (petrel), larkName = nameOn (lark);
    ASSERT_EQ (selected(), "none");

    auto* button = list.findButton (petrelName);
    const auto at = hub->getLocalPoint (button, button->getLocalBounds().getCentre());
    PeerPointer pointer (*hub);
    pointer.press (at);

    lark.unplug();
    hub->tick();
    ASSERT_EQ (list.findButton (larkName), nullptr);
    ASSERT_FALSE (hub->getLocalArea (list.findButton (petrelName), list.findButton (petrelName)->getLocalBounds()).contains (at))
        << "the rows did not move";

    pointer.dragTo (at + juce::Point<int> (1, 0));
    pointer.release (at + juce::Point<int> (1, 0));
    ASSERT_TRUE (pumpUntil ([&] { return selected() == petrelName; }, 60000)) << "the release did not choose the Petrel";
    EXPECT_EQ (selected(), petrelName);
    for (auto& other : list.getDeviceNames())
        EXPECT_EQ (list.findButton (other)->isSelectedController(), other == petrelName) << other;
}

// While the Dunlin's sync shows its window (held at its first pass), a press on the Lark's button is kept from it by
// the window: the note beside the header says which job runs on which controller and when the Lark can be chosen.
// Once the sync has ended the note goes, and a press selects the Lark.
TEST_F (HubSelectionTest, APressKeptFromAControllerByAJobsWindowSaysWhichJobRuns)
{
    WindowedPrompts prompts;
    auto& dunlin = plug<SimDunlin>();
    auto& lark = plug<SimLark>();
    startHub (true);
    if (HasFatalFailure())
        return;
    chooseAndRead (dunlin);
    if (HasFatalFailure())
        return;
    const auto larkName = nameOn (lark), dunlinName = nameOn (dunlin);
    auto& list = hub->getHeader().getDeviceList();
    auto* larkButton = list.findButton (larkName);
    const auto at = hub->getLocalPoint (larkButton, larkButton->getLocalBounds().getCentre());
    PeerPointer pointer (*hub);

    bool held = true;
    traffic.holdPassesWhile ([&] { return held; });
    hub->syncCurrentDevice();
    ASSERT_NE (modalAlertWindow(), nullptr) << "the sync shows its window";
    ASSERT_TRUE (hub->getHeader().isCurrentlyBlockedByAnotherModalComponent());
    hub->tick();
    EXPECT_FALSE (hub->getBusyNote().isVisible());

    pointer.click (at);
    ASSERT_TRUE (handlePostedMessages()); // the click and what it posted handled
    EXPECT_EQ (selected(), dunlinName) << "the window keeps the press from the button";
    ASSERT_TRUE (hub->getBusyNote().isVisible()) << "and nothing says why";
    EXPECT_EQ (hub->getBusyNote().getText(), "The Dunlin on port \"" + dunlin.getPortName()
                                                 + "\" is busy: Syncing...\nChoose the Lark once its window has gone (at its "
                                                   "end, or after its Cancel).");

    held = false;
    traffic.holdPassesWhile ({});
    ASSERT_TRUE (traffic.tickUntil ([&] { return modalAlertWindow() == nullptr && isRead (dunlinName); }, 60000));
    hub->tick();
    EXPECT_FALSE (hub->getBusyNote().isVisible()) << "the note outlives its job";

    pointer.click (at);
    ASSERT_TRUE (pumpUntil ([&] { return selected() == larkName; }, 60000)) << "the click did not choose the Lark";
    EXPECT_EQ (selected(), larkName);
}

// A Marten loading a project (held at its first pass) beside a Lark; the Marten unplugged: its box says the load
// stopped, and the Lark, now alone, is selected and read with its "Syncing..." window. The box stays in front of
// that window, as the X server shows them, with the keys; once it is closed the window is there.
TEST_F (HubSelectionTest, ABoxStaysInFrontOfAJobsWindowThatOpensAfterIt)
{
    RealBoxPrompts prompts;
    auto& lark = plug<SimLark>();
    auto& marten = plug<SimMarten>();
    startHub (true);
    if (HasFatalFailure())
        return;
    chooseAndRead (marten);
    if (HasFatalFailure())
        return;

    bool held = true;
    traffic.holdPassesWhile ([&] { return held; });
    hub->getCurrentDevice()->device->updateDevice();
    ASSERT_NE (modalAlertWindow(), nullptr) << "the load shows its window";

    marten.unplug();
    traffic.watch (*hub, lark);
    traffic.holdPassesWhile ([&] { return held; });
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return ! prompts.shown.empty(); }, 60000)) << "the unplug is told";
    const auto title = prompts.shown.front().title;
    EXPECT_TRUE (prompts.shown.front().message.contains ("unplugged")) << prompts.shown.front().message;
    juce::AlertWindow* box = nullptr;
    const auto boxUp = [&] { return (box = RealBoxPrompts::findBox (title)) != nullptr; };
    ASSERT_TRUE (pumpUntil (boxUp, 60000));

    const auto syncWindow = []() -> juce::AlertWindow*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* w = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
                w != nullptr && w->getName() == "Syncing..." && w->isVisible() && w->isCurrentlyModal (false))
                return w;
        return nullptr;
    };
    ASSERT_TRUE (traffic.tickUntil ([&] { return syncWindow() != nullptr; }, 60000)) << "the Lark's sync shows its window";
    juce::Component::SafePointer<juce::Component> window (syncWindow());

    // The window's map reaches the application after the window came up, and what the application does about it
    // does more to the windows: both have run before the server's stacking is looked at.
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE (XEventQueue::handleWhatCame());

    ASSERT_TRUE (boxUp()) << "the box stays";
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (screen::isInFrontOf (*box, *window)) << "the box is behind the job's window";
    EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000)) << "with the keys";
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    ASSERT_TRUE (boxUp());
    EXPECT_TRUE (screen::isInFrontOf (*box, *window)) << "the box went behind the job's window later";

    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
    EXPECT_TRUE (pumpUntil ([&] { return RealBoxPrompts::findBox (title) == nullptr; }, 60000)) << "Return closed the box";
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isCurrentlyModal (false)) << "and did not cancel the sync";

    held = false;
    traffic.holdPassesWhile ({});
    EXPECT_TRUE (traffic.tickUntil ([&] { return isRead (nameOn (lark)) && modalAlertWindow() == nullptr; }, 60000));
}

// Two controllers plugged, the Finch chosen and unplugged while its sync runs (held at a pass), the Dunlin then
// selected on its own as the one left, the Finch plugged in again, and the Dunlin replaced under its name within one
// poll: the log names each controller connected and gone with its port, what ended its job, and each change of the
// selection with what made it; nothing is logged where nothing changed.
TEST_F (HubSelectionTest, EachChangeOfTheConnectedControllersAndOfTheSelectionIsLogged)
{
    CapturingLogger log;
    auto& dunlin = plug<SimDunlin>();
    plug<SimFinch>();
    startHub();
    if (HasFatalFailure())
        return;
    const auto dunlinPort = "The Dunlin on port \"" + dunlin.getPortName() + "\"";
    const auto finchPort = "The Finch on port \"" + sims[1]->getPortName() + "\"";
    const auto has = [&log] (const juce::String& line) { return log.getLines().contains (line); };
    const auto count = [&log] (const juce::String& start)
    {
        int n = 0;
        for (const auto& line : log.getLines())
            n += line.startsWith (start) ? 1 : 0;
        return n;
    };

    // Found in the device table's order: the second found lists both.
    EXPECT_TRUE (has ("Controller connected: " + dunlinPort + " (connected now: " + dunlinPort + ")")
                 || has ("Controller connected: " + dunlinPort + " (connected now: " + finchPort + ", " + dunlinPort + ")"))
        << log.getLines().joinIntoString ("\n");
    EXPECT_TRUE (has ("Controller connected: " + finchPort + " (connected now: " + finchPort + ")")
                 || has ("Controller connected: " + finchPort + " (connected now: " + dunlinPort + ", " + finchPort + ")"));
    EXPECT_EQ (count ("Controller connected: "), 2);
    hub->tick();
    EXPECT_EQ (count ("Controller selected: "), 0) << "two connected: none is chosen for the person";

    chooseAndRead (*sims[1]);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE (has ("Controller selected: " + finchPort + " (chosen by the person)"));

    // Its button clicked again: nothing changes, nothing is read again and nothing is logged.
    {
        const int linesBefore = log.getLines().size();
        const int sentBefore = traffic.getHubSent();
        hub->getHeader().getDeviceList().findButton (nameOn (*sims[1]))->triggerClick();
        traffic.tickTimes (5);
        const auto lines = log.getLines();
        for (int i = linesBefore; i < lines.size(); ++i)
            EXPECT_FALSE (lines[i].contains ("selected") || lines[i].contains (" ended (")) << lines[i];
        EXPECT_EQ (traffic.getHubSent(), sentBefore) << "nothing sent to it";
        EXPECT_TRUE (isRead (nameOn (*sims[1])));
        EXPECT_TRUE (hub->getHeader().getDeviceList().findButton (nameOn (*sims[1]))->isSelectedController());
    }

    // Unplugged while its sync runs: the sync ends there, and the log says which job the unplug ended.
    traffic.holdPassesWhile ([] { return true; });
    hub->syncCurrentDevice();
    sims[1]->unplug();
    traffic.watch (*hub, dunlin);
    hub->tick();
    traffic.holdPassesWhile ({});
    // The job ends on its worker thread: its lines come when it has, however long that takes.
    ASSERT_TRUE (pumpUntil ([&] { return has ("Syncing ended (" + finchPort + "): cut short: " + finchPort + " was unplugged.")
                                         && has ("No controller selected: " + finchPort + " was unplugged"); }, 60000))
        << log.getLines().joinIntoString ("\n");
    EXPECT_TRUE (has ("Controller gone: " + finchPort + " was unplugged while selected; it ended \"Syncing\" (connected now: "
                      + dunlinPort + ")"))
        << log.getLines().joinIntoString ("\n");
    EXPECT_TRUE (has ("Syncing ended (" + finchPort + "): cut short: " + finchPort + " was unplugged."));
    EXPECT_TRUE (has ("No controller selected: " + finchPort + " was unplugged"));

    // The one left is selected by the program, and the log says so.
    hub->tick();
    EXPECT_EQ (selected(), nameOn (dunlin));
    EXPECT_TRUE (has ("Controller selected: " + dunlinPort + " (the only controller connected)"));
    ASSERT_TRUE (traffic.tickUntil ([&] { return isRead (nameOn (dunlin)); }, 60000));

    // The Finch back: connected, and the selection stays.
    const int selectedBefore = count ("Controller selected: ");
    sims[1] = std::make_unique<SimFinch> (folder.get());
    hub->tick();
    EXPECT_EQ (count ("Controller connected: " + finchPort), 2);
    EXPECT_EQ (count ("Controller selected: "), selectedBefore);

    // The selected Dunlin replaced within one poll: gone, found, and selected again as the person's controller.
    auto& other = replace<SimDunlin> (0);
    traffic.watch (*hub, other);
    hub->tick();
    EXPECT_TRUE (has ("Controller gone: " + dunlinPort + " was replaced by another controller on its port while selected; it ended "
                      "no job (connected now: " + finchPort + ")"))
        << log.getLines().joinIntoString ("\n");
    EXPECT_TRUE (has ("No controller selected: " + dunlinPort + " was replaced by another controller on its port"));
    EXPECT_EQ (count ("Controller connected: " + dunlinPort), 2);
    EXPECT_TRUE (has ("Controller selected: " + dunlinPort + " (back on its port)"));
    EXPECT_EQ (selected(), nameOn (other));
}

// While a job whose window has no Cancel (an upload's) runs on the Dunlin, a press on the Lark's button says which
// job runs and that the Lark can be chosen at the job's end, promising no Cancel; while a message box is up, a press
// names that box. The note goes once the window has.
TEST_F (HubSelectionTest, APressKeptFromAControllerNamesWhatIsInTheWayAndPromisesOnlyWhatItOffers)
{
    RealBoxPrompts prompts;
    auto& dunlin = plug<SimDunlin>();
    auto& lark = plug<SimLark>();
    startHub (true);
    if (HasFatalFailure())
        return;
    chooseAndRead (dunlin);
    if (HasFatalFailure())
        return;
    auto* larkButton = hub->getHeader().getDeviceList().findButton (nameOn (lark));
    const auto at = hub->getLocalPoint (larkButton, larkButton->getLocalBounds().getCentre());
    PeerPointer pointer (*hub);

    {
        WorkerThread upload ("Firmware Update", false, std::make_unique<RunningJob> (&hub->getEnvironment(), hub->getCurrentDevice()->device));
        upload.launch();
        ASSERT_NE (modalAlertWindow(), nullptr) << "the job shows its window";
        hub->tick();
        pointer.click (at);
        ASSERT_TRUE (handlePostedMessages()); // the click and what it posted handled
        EXPECT_EQ (selected(), nameOn (dunlin));
        ASSERT_TRUE (hub->getBusyNote().isVisible());
        EXPECT_EQ (hub->getBusyNote().getText(), "The Dunlin on port \"" + dunlin.getPortName()
                                                     + "\" is busy: Firmware Update\nChoose the Lark once its window has gone (at the "
                                                       "end of the job).");
        upload.stop();
        ASSERT_TRUE (pumpUntil ([] { return modalAlertWindow() == nullptr; }, 60000));
    }
    hub->tick();
    EXPECT_FALSE (hub->getBusyNote().isVisible());

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result", "The Dunlin is up to date.", "OK");
    ASSERT_TRUE (pumpUntil ([] { return RealBoxPrompts::findBox ("Device Update Result") != nullptr; }, 60000));
    hub->tick();
    pointer.click (at);
    ASSERT_TRUE (handlePostedMessages()); // the click and what it posted handled
    EXPECT_EQ (selected(), nameOn (dunlin));
    ASSERT_TRUE (hub->getBusyNote().isVisible());
    EXPECT_EQ (hub->getBusyNote().getText(), "\"Device Update Result\" is open: close it to choose the Lark.");

    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
    ASSERT_TRUE (pumpUntil ([] { return RealBoxPrompts::findBox ("Device Update Result") == nullptr; }, 60000));
    hub->tick();
    EXPECT_FALSE (hub->getBusyNote().isVisible());
    pointer.click (at);
    ASSERT_TRUE (pumpUntil ([&] { return selected() == nameOn (lark); }, 60000)) << "the click did not choose the Lark";
    EXPECT_EQ (selected(), nameOn (lark));
}
