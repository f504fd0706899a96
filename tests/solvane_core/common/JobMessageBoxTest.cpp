#include "../FakeAppEnvironment.h"
#include "CapturingLogger.h"
#include "KeyStrokes.h"
#include "MouseClicks.h"
#include "PostedMessages.h"
#include "ScreenGrab.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "XEventQueue.h"
#include "common/WorkerThread.h"
#include "marten/MartenModelV010400.h"
#include "plover/PloverFactoryResetJob.h"
#include "plover/PloverState.h"
#include "plover/PloverSyncJob.h"
#include "plover/PloverTransferJob.h"
#include "sequencer/SequencerSyncJob.h"
#include "siskin/SiskinSyncJob.h"
#include "heron/HeronSyncJob.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** A job that can end with a message, the status it starts in, and what plays the controller. */
struct MessageCase
{
    const char* name;
    DeviceStatus startStatus;
    juce::String boxTitle;
    std::function<std::unique_ptr<WorkerJob> (FakeAppEnvironment&, Device&)> make;
    // Called on the message thread between ticks: answers what the controller would answer.
    std::function<void (WorkerJob&, Device&)> controller = [] (WorkerJob&, Device&) {};
};

PloverState& ploverState()
{
    static PloverState state;
    return state;
}

Siskin::ParameterState& siskinState()
{
    static Siskin::ParameterState state;
    return state;
}

Heron::ParameterState& heronState()
{
    static Heron::ParameterState state;
    return state;
}

juce::File exportFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("job-message-box-export.syx");
}

std::vector<MessageCase> messageCases()
{
    return {
        { "Plover sync with values left unread", DEVICE_SYNCING, "Sync Incomplete",
          [] (FakeAppEnvironment& e, Device& d) { return std::make_unique<PloverSyncJob> (&e, &d, ploverState(), true); },
          // Only the status request is answered: every value request is given up.
          [] (WorkerJob& job, Device& d)
          {
              auto& sync = dynamic_cast<PloverSyncJob&> (job);
              if (sync.getStage() == 0 && d.getStatus() == WAITING_DEVICE_ANSWER && sync.answerArrived (PloverSyncJob::statusCode))
              {
                  sync.setStatusReply (0);
                  d.setStatus (DEVICE_SYNCING);
              }
          } },
        { "Plover factory reset never confirmed", DEVICE_READY, "Factory Reset",
          [] (FakeAppEnvironment& e, Device& d) { return std::make_unique<PloverFactoryResetJob> (&e, &d); } },
        // (A Marten that never restarts ends its upgrade as failed; the hub's message tells it, naming the controller.)
        { "Sequencer sync whose requests the hub gives up", DEVICE_SYNCING, "Sync Incomplete",
          [] (FakeAppEnvironment& e, Device& d)
          { return std::make_unique<SequencerSyncJob> (&e, &d, martenWorkerModelV010400(), martenSequencerModelV010400(), true); },
          // The status request is answered; every other request is given up at once, as the hub's time-out does.
          [] (WorkerJob& job, Device& d)
          {
              if (d.getStatus() != WAITING_DEVICE_ANSWER)
                  return;
              auto& sync = dynamic_cast<SequencerSyncJob&> (job);
              if (sync.getStage() == SequencerSyncJob::Stage::checkStatus)
                  sync.bootloaderReply = 0;
              else
                  d.answerTimedOut();
              d.setStatus (DEVICE_SYNCING);
          } },
        { "Plover export the controller never answers", DEVICE_READY, "Cannot Export Presets",
          [] (FakeAppEnvironment& e, Device& d) { return std::make_unique<PloverTransferJob> (&e, &d, trackloomCurrentPreset, exportFile()); } },
        { "Siskin sync nothing answers", DEVICE_SYNCING, "Sync Incomplete",
          [] (FakeAppEnvironment& e, Device& d) { return std::make_unique<SiskinSyncJob> (&e, &d, &siskinState(), true); } },
        { "Heron sync nothing answers", DEVICE_SYNCING, "Sync Incomplete",
          [] (FakeAppEnvironment& e, Device& d) { return std::make_unique<HeronSyncJob> (&e, &d, &heronState(), nullptr, true); } },
    };
}

/** Any showing alert window but the job's progress window. */
juce::AlertWindow* anyBoxBut (const juce::Component* progressWindow)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
            box != nullptr && box != progressWindow && box->isVisible())
            return box;
    return nullptr;
}

/** The Cancel button of a job's progress window. */
juce::Button* cancelButtonOf (juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "Cancel")
            return button;
    return nullptr;
}

juce::AlertWindow* findBox (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->getName() == title && box->isVisible())
            return box;
    return nullptr;
}

/** JUCE's own windows for the test's length, then the scripted prompts again. */
struct RealPrompts
{
    RealPrompts() : scripted (ScriptedPrompts::current()) { UserPrompts::setInstance (nullptr); }
    ~RealPrompts() { UserPrompts::setInstance (&scripted); }
    ScriptedPrompts& scripted;
};

struct FastTicks
{
    FastTicks() { WorkerThread::setTickOverrideMs (1); }
    ~FastTicks() { WorkerThread::setTickOverrideMs (0); }
};

/** The job's thread never passes by itself (far longer than any test): only its window is acted on. */
struct StillTicks
{
    StillTicks() { WorkerThread::setTickOverrideMs (3600000); }
    ~StillTicks() { WorkerThread::setTickOverrideMs (0); }
};

/** Closes what a case left up, pass or fail: a box left by a failed case would keep the next
    waiting out its time-outs behind it. */
void closeLeftWindows()
{
    WorkerThread::setTickOverrideMs (0);

    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
        {
            box->exitModalState (0);
            box->setVisible (false);
        }

    pumpMessages (20);
}

/** A job that counts its passes and the cancels it is told of, ending after `passes` passes (never with 0). */
class CountingJob : public WorkerJob
{
public:
    explicit CountingJob (int endAfter = 0) : WorkerJob (nullptr, nullptr), passesToRun (endAfter) {}
    bool tick() override { return ++passes != passesToRun; }
    void cancelled() override { ++cancels; }
    int getTickIntervalMs() const override { return 1; }

    const int passesToRun;
    std::atomic<int> passes { 0 };
    int cancels = 0;
};
} // namespace

class JobMessageBoxTest : public ::testing::TestWithParam<MessageCase>
{
protected:
    void TearDown() override { closeLeftWindows(); }
};

class JobWindowTest : public ::testing::Test
{
protected:
    void TearDown() override { closeLeftWindows(); }
};

// A job's closing message is raised on its worker, inside a tick that holds the message lock. The box
// must come up on the message thread, the worker must end, and the message thread must go on handling
// what is posted to it while the box is up: nothing freezes.
TEST_P (JobMessageBoxTest, TheBoxComesUpAndTheMessageThreadRunsOn)
{
    const auto& c = GetParam();
    const RealPrompts prompts;
    const FastTicks ticks;
    FakeAppEnvironment environment;
    Device device;
    device.setStatus (c.startStatus);

    WorkerThread thread (c.name, true, c.make (environment, device));
    auto& job = thread.getWorkerJob();
    thread.launch();

    const auto ended = [&]
    {
        c.controller (job, device);
        return ! thread.isThreadRunning() && findBox (c.boxTitle) != nullptr;
    };
    ASSERT_TRUE (pumpUntil (ended, 120000)) << "the job ended with its box up";

    // While the box is up, what is posted to the message thread is handled.
    std::atomic<bool> handled { false };
    juce::MessageManager::callAsync ([&] { handled = true; });
    EXPECT_TRUE (pumpUntil ([&] { return handled.load(); }, 60000));

    auto* box = findBox (c.boxTitle);
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (thread.isThreadRunning());
    box->exitModalState (0);
    EXPECT_TRUE (pumpUntil ([&] { return findBox (c.boxTitle) == nullptr; }, 60000));
}

// The box of a job's end comes once the progress window has gone, never beside it, and takes the keys:
// Return or Escape closes the box and cancels nothing (a box over a running job used to leave the
// job's window the keys, so that Return, meant for the box, pressed the job's Cancel).
TEST_P (JobMessageBoxTest, TheBoxComesOnceTheWindowHasGoneAndItsKeysCancelNothing)
{
    const auto& c = GetParam();
    const RealPrompts prompts;
    const FastTicks ticks;

    for (auto key : { KeyStrokes::Key::returnKey, KeyStrokes::Key::escapeKey })
    {
        SCOPED_TRACE (key == KeyStrokes::Key::returnKey ? "Return" : "Escape");
        FakeAppEnvironment environment;
        Device device;
        device.setStatus (c.startStatus);

        WorkerThread thread (c.name, true, c.make (environment, device));
        auto& job = thread.getWorkerJob();
        thread.launch();

        bool besideTheWindow = false;
        const auto ended = [&]
        {
            c.controller (job, device);
            auto* window = thread.getProgressWindow();
            if (window != nullptr && window->isVisible() && findBox (c.boxTitle) != nullptr)
                besideTheWindow = true;
            return ! thread.isThreadRunning() && findBox (c.boxTitle) != nullptr;
        };
        ASSERT_TRUE (pumpUntil (ended, 120000)) << "the job ended with its box up";
        EXPECT_FALSE (besideTheWindow) << "the box came while the job's window showed";

        auto* box = findBox (c.boxTitle);
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000)) << "the box has the keys";

        ASSERT_TRUE (KeyStrokes::pressAndRead (key));
        EXPECT_TRUE (pumpUntil ([&] { return anyBoxBut (nullptr) == nullptr; }, 60000)) << "the key closed the box, and no other came";
        EXPECT_NE (device.getStatus(), DEVICE_JOB_CANCELLED);
    }
}

// A Cancel while the job runs, by Escape or a click on the window's Cancel button, ends the job and is always
// reported, in a box that comes once the window has gone.
TEST_P (JobMessageBoxTest, ACancelByEscapeOrAClickOnCancelIsReported)
{
    const auto& c = GetParam();
    const RealPrompts prompts;
    const StillTicks still;

    for (const bool byClick : { false, true })
    {
        SCOPED_TRACE (byClick ? "a click on Cancel" : "Escape");
        FakeAppEnvironment environment;
        Device device;
        device.setStatus (c.startStatus);

        WorkerThread thread (c.name, true, c.make (environment, device));
        thread.launch();

        juce::Component* window = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (window = thread.getProgressWindow()) != nullptr && window->isVisible()
                                             && KeyStrokes::windowHasKeys (*window); }, 60000))
            << "the job's window has the keys";

        if (byClick)
        {
            auto* cancel = cancelButtonOf (*window);
            ASSERT_NE (cancel, nullptr);
            ASSERT_TRUE (MouseClicks::clickAndRead (*cancel));
        }
        else
        {
            ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
        }
        ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning() && thread.getProgressWindow() == nullptr; }, 60000));

        // A cancelled firmware request leaves its reason with the device: the hub says it, in its
        // "Cannot Update Firmware", and the worker adds no second box.
        if (device.hasFirmwareFailure())
        {
            EXPECT_TRUE (device.takeFirmwareFailure().containsIgnoreCase ("cancelled"));
            EXPECT_FALSE (pumpUntil ([&] { return anyBoxBut (nullptr) != nullptr; }, 500)) << "told once, by the hub";
            continue;
        }

        juce::AlertWindow* box = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (box = anyBoxBut (nullptr)) != nullptr; }, 60000)) << "the cancel is reported";
        EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*box); }, 60000));
        box->exitModalState (0);
        EXPECT_TRUE (pumpUntil ([&] { return anyBoxBut (nullptr) == nullptr; }, 60000));
    }
}

INSTANTIATE_TEST_SUITE_P (JobsThatEndWithAMessage, JobMessageBoxTest, ::testing::ValuesIn (messageCases()),
                          [] (const auto& info)
                          {
                              auto name = juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
                              return name.toStdString();
                          });


// Return and Space are never a Cancel: the window's only button, which JUCE gives Return and the keys, would take a
// Return meant for a box that had just gone, or for the page below. The window keeps the keys, and Escape still cancels.
TEST_F (JobWindowTest, ReturnOrSpaceOnAJobsWindowCancelsNothing)
{
    const RealPrompts prompts;
    const StillTicks still;

    auto job = std::make_unique<CountingJob>();
    auto& counting = *job;
    WorkerThread thread ("Updating sequence...", true, std::move (job));
    thread.launch();

    juce::Component* window = thread.getProgressWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return window->isVisible() && KeyStrokes::windowHasKeys (*window); }, 60000)) << "the job's window has the keys";
    ASSERT_NE (cancelButtonOf (*window), nullptr);

    for (auto key : { KeyStrokes::Key::returnKey, KeyStrokes::Key::spaceKey, KeyStrokes::Key::returnKey })
    {
        ASSERT_TRUE (KeyStrokes::pressAndRead (key));
        // A click the key made has run by now: a Cancel takes the window out of its modal state at once.
        ASSERT_TRUE (handleWhatCameAndPosted());
        EXPECT_TRUE (thread.isThreadRunning());
        EXPECT_EQ (thread.getProgressWindow(), window);
        EXPECT_TRUE (window->isCurrentlyModal (false)) << "the key cancelled the job";
        EXPECT_TRUE (KeyStrokes::windowHasKeys (*window)) << "and the window keeps the keys";
    }
    EXPECT_EQ (counting.cancels, 0);
    EXPECT_EQ (anyBoxBut (window), nullptr);

    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning() && thread.getProgressWindow() == nullptr; }, 60000)) << "Escape cancels";
    EXPECT_EQ (counting.cancels, 1);
    EXPECT_TRUE (pumpUntil ([&] { return findBox ("Updating sequence") != nullptr; }, 60000)) << "the cancel is reported";
}

// A box up when a job's window comes (the last upgrade's "is up to date", say) stays in front of the window, with the
// keys: Return meant for the box closes the box and cancels nothing (it used to press the window's Cancel, and the
// earlier box came back beside the job's report of the cancel). Once the box has gone the window has the keys, and
// only Escape or a click on Cancel stops the job.
TEST_F (JobWindowTest, ABoxUpWhenAJobsWindowComesKeepsTheKeys)
{
    const RealPrompts prompts;
    const StillTicks still;

    for (const bool byClick : { false, true })
    {
        SCOPED_TRACE (byClick ? "a click on Cancel" : "Escape");
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result", "Your Device is Up to date", "OK");
        juce::AlertWindow* earlier = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (earlier = findBox ("Device Update Result")) != nullptr && KeyStrokes::windowHasKeys (*earlier); }, 60000));

        auto job = std::make_unique<CountingJob>();
        auto& counting = *job;
        WorkerThread thread ("Syncing...", true, std::move (job));
        thread.launch();

        juce::Component* window = thread.getProgressWindow();
        ASSERT_NE (window, nullptr);
        // Typed once what the window system did with the window (its map, its late move to the front) has been handled.
        ASSERT_TRUE (XEventQueue::handleWhatCame()) << "the X server's events about the window were handled";
        ASSERT_TRUE (window->isVisible() && window->isCurrentlyModal (false)) << "the job's window shows";
        ASSERT_NE (earlier = findBox ("Device Update Result"), nullptr) << "the box stays";
        EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*earlier); }, 60000)) << "and keeps the keys";
        EXPECT_FALSE (KeyStrokes::windowHasKeys (*window));

        ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
        EXPECT_TRUE (pumpUntil ([&] { return findBox ("Device Update Result") == nullptr; }, 60000)) << "Return closed the box";
        ASSERT_TRUE (XEventQueue::handleWhatCame()) << "what the key brought about was handled";
        EXPECT_TRUE (thread.isThreadRunning()) << "and cancelled nothing";
        EXPECT_TRUE (window->isCurrentlyModal (false));
        EXPECT_EQ (counting.cancels, 0);
        EXPECT_EQ (anyBoxBut (window), nullptr) << "no box came back, none about a cancel";
        EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*window); }, 60000)) << "the window has the keys now";

        if (byClick)
        {
            auto* cancel = cancelButtonOf (*window);
            ASSERT_NE (cancel, nullptr);
            ASSERT_TRUE (MouseClicks::clickAndRead (*cancel));
        }
        else
        {
            ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
        }
        ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning() && thread.getProgressWindow() == nullptr; }, 60000)) << "the job stopped";
        EXPECT_EQ (counting.cancels, 1);

        juce::AlertWindow* report = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (report = findBox ("Syncing")) != nullptr; }, 60000)) << "the cancel is reported";
        EXPECT_EQ (findBox ("Device Update Result"), nullptr) << "alone";
        report->exitModalState (0);
        ASSERT_TRUE (pumpUntil ([&] { return anyBoxBut (nullptr) == nullptr; }, 60000));
    }
}

// The window system moves a job's window to the front after it came up, and the box up before it then comes back in
// front of it. The box is the same window throughout: what the person sent it just then answers it. A new window in its
// place lost the answer: a key or click the X server had handed to the old window was read once that window had gone,
// and an Escape pressed on the old box and let go on the new one pressed nothing. Each answer is held at that point:
// sent to the box, the box brought back in front, and only then read.
TEST_F (JobWindowTest, WhatIsSentToABoxAsItComesBackInFrontStillAnswersIt)
{
    const RealPrompts prompts;
    const StillTicks still;

    struct Answer
    {
        const char* name;
        std::function<bool (juce::AlertWindow& box)> sentBefore;
        std::function<bool()> sentAfter;
    };
    const auto nothing = [] { return true; };
    const std::vector<Answer> answers {
        { "Return", [] (juce::AlertWindow&) { return KeyStrokes::typeOnTheServer (KeyStrokes::Key::returnKey); }, nothing },
        { "Escape", [] (juce::AlertWindow&) { return KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey); }, nothing },
        { "a click on OK",
          [] (juce::AlertWindow& box)
          {
              for (auto* child : box.getChildren())
                  if (auto* ok = dynamic_cast<juce::Button*> (child); ok != nullptr && ok->getButtonText() == "OK")
                      return MouseClicks::click (*ok);
              return false;
          },
          nothing },
        // A shortcut clicks its button once let go (Return, pressed on the focused button, clicks it at once).
        { "Escape pressed before and let go after",
          [] (juce::AlertWindow&) { return KeyStrokes::pressOnTheServer (KeyStrokes::Key::escapeKey) && XEventQueue::handleWhatCame(); },
          [] { return KeyStrokes::releaseOnTheServer (KeyStrokes::Key::escapeKey); } },
    };

    for (const auto& answer : answers)
    {
        SCOPED_TRACE (answer.name);
        const CapturingLogger log;
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result", "Your Device is Up to date", "OK");
        juce::AlertWindow* box = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (box = findBox ("Device Update Result")) != nullptr && KeyStrokes::windowHasKeys (*box); }, 60000));

        auto job = std::make_unique<CountingJob>();
        auto& counting = *job;
        auto thread = std::make_unique<WorkerThread> ("Syncing...", true, std::move (job));
        thread->launch();
        juce::Component* window = thread->getProgressWindow();
        ASSERT_NE (window, nullptr);

        // The window system is done with the window, and the box is in front with the keys, on the X server too.
        const auto boxHoldsTheKeys = [&]
        {
            box = findBox ("Device Update Result");
            return box != nullptr && juce::Component::getCurrentlyModalComponent() == box && KeyStrokes::windowHasKeys (*box)
                   && KeyStrokes::serverFocusIsIn (*box);
        };
        ASSERT_TRUE (pumpUntil ([&] { return boxHoldsTheKeys() && XEventQueue::handleWhatCame() && boxHoldsTheKeys(); }, 60000))
            << "the box is in front of the job's window with the keys";

        const juce::Component::SafePointer<juce::AlertWindow> sentTo (box);
        ASSERT_TRUE (answer.sentBefore (*box));
        // What the window's keys do once the window system has brought the window to the front.
        UserPrompts::bringShownBoxesToFront();
        auto* inFront = findBox ("Device Update Result");
        ASSERT_NE (inFront, nullptr) << "the box is still up";
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), inFront) << "in front of the job's window";
        EXPECT_TRUE (screen::isInFrontOf (*inFront, *window)) << "as the X server shows them";
        EXPECT_TRUE (KeyStrokes::windowHasKeys (*inFront)) << "with the keys";
        EXPECT_EQ (inFront, sentTo.getComponent()) << "the same window";
        ASSERT_TRUE (answer.sentAfter());

        EXPECT_TRUE (pumpUntil ([] { return findBox ("Device Update Result") == nullptr; }, 60000)) << "the answer closed the box";
        ASSERT_TRUE (XEventQueue::handleWhatCame()) << "what the answer brought about was handled";
        EXPECT_TRUE (thread->isThreadRunning() && window->isCurrentlyModal (false)) << "and cancelled nothing";
        EXPECT_EQ (counting.cancels, 0);
        EXPECT_EQ (anyBoxBut (window), nullptr) << "no other box came";
        EXPECT_EQ (log.count ("Message \"Device Update Result\": Your Device is Up to date"), 1) << "logged once";

        // Whatever the case left up goes before the next: a box still up, then the job with its window.
        if (auto* left = findBox ("Device Update Result"))
            left->exitModalState (0);
        thread.reset();
        ASSERT_TRUE (pumpUntil ([] { return anyBoxBut (nullptr) == nullptr; }, 60000));
    }
}

// A job that ends while a box from before it still shows: its own box waits until that one is closed, then comes with
// the keys. Boxes never stack, so a key meant for the first never lands on the second.
TEST_F (JobWindowTest, AJobsBoxWaitsForTheBoxBeforeIt)
{
    const RealPrompts prompts;
    const FastTicks ticks;

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Device Update Result", "Your Device is Up to date", "OK");
    juce::AlertWindow* earlier = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (earlier = findBox ("Device Update Result")) != nullptr; }, 60000));

    FakeAppEnvironment environment;
    Device device;
    device.setStatus (DEVICE_READY);
    WorkerThread thread ("Factory Reset", true, std::make_unique<PloverFactoryResetJob> (&environment, &device));
    thread.launch();
    ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning() && thread.getProgressWindow() == nullptr; }, 120000)) << "the job ended";
    pumpMessages (30);

    ASSERT_NE (earlier = findBox ("Device Update Result"), nullptr);
    EXPECT_EQ (findBox ("Factory Reset"), nullptr) << "the job's box waits";
    EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*earlier); }, 60000));

    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::returnKey));
    juce::AlertWindow* report = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return findBox ("Device Update Result") == nullptr && (report = findBox ("Factory Reset")) != nullptr; }, 60000))
        << "the job's box comes once the earlier one has gone";
    EXPECT_TRUE (pumpUntil ([&] { return KeyStrokes::windowHasKeys (*report); }, 60000));
    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return anyBoxBut (nullptr) == nullptr; }, 60000));
}

// JUCE's window looks for a Cancel only every 100 ms. A Cancel is taken at the job's next pass: no pass runs after
// the click, so the job neither goes on sending nor ends on its own after it, and the cancel is reported.
TEST_F (JobWindowTest, ACancelIsTakenAtTheNextPassAndNoPassRunsAfterIt)
{
    const RealPrompts prompts;
    const FastTicks ticks;

    auto job = std::make_unique<CountingJob>();
    auto& counting = *job;
    WorkerThread thread ("Counting...", true, std::move (job));
    thread.launch();

    auto* window = thread.getProgressWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return counting.passes >= 3; }, 60000)) << "the job runs";

    // What the Cancel button does once its click (by mouse, Return or Escape) lands. The passes run with the message
    // thread, as this does: between the two, the count cannot move.
    window->exitModalState (0);
    const int atTheKey = counting.passes;
    ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning() && thread.getProgressWindow() == nullptr; }, 60000));

    EXPECT_EQ (counting.passes, atTheKey) << "no pass after the Cancel";
    EXPECT_EQ (counting.cancels, 1);
    EXPECT_TRUE (pumpUntil ([&] { return findBox ("Counting") != nullptr; }, 60000)) << "the cancel is reported";
}

// The window counts a Cancel whenever the thread has not quite gone, also just after the job's last pass. A job that
// had ended on its own by then is told as it ended: the late key is no Cancel, and adds no box.
TEST_F (JobWindowTest, ACancelAfterTheJobsLastPassIsNoCancel)
{
    ScriptedPrompts::current().reset();

    auto job = std::make_unique<CountingJob> (3);
    auto& counting = *job;
    WorkerThread thread ("Counting...", true, std::move (job));
    thread.launch(); // the scripted prompts show no window: the thread runs alone
    ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning(); }, 60000));
    ASSERT_EQ (counting.passes, 3);

    // What the window does when the key came after the last pass but before the thread had gone.
    thread.threadComplete (true);
    pumpMessages (20);

    EXPECT_EQ (counting.cancels, 0);
    EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << ScriptedPrompts::current().shown.front().title;
}

// A key that comes while the application makes a round trip with the X server (here a window brought to front, which
// syncs) goes into Xlib's queue unread, and the loop, woken only by the connection, would not read it while the window
// stands idle: under load the job's Cancel then waited for ever. The waits wake the loop, and Escape cancels.
TEST_F (JobWindowTest, EscapeTakenIntoXlibsQueueByARoundTripStillCancels)
{
    const RealPrompts prompts;
    const StillTicks still;

    auto job = std::make_unique<CountingJob>();
    auto& counting = *job;
    WorkerThread thread ("Updating sequence...", true, std::move (job));
    thread.launch();

    juce::Component* window = thread.getProgressWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return window->isVisible() && KeyStrokes::windowHasKeys (*window); }, 60000)) << "the job's window has the keys";

    ASSERT_TRUE (KeyStrokes::press (KeyStrokes::Key::escapeKey));
    window->toFront (false); // the round trip, before the loop reads the key
    ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning() && thread.getProgressWindow() == nullptr; }, 60000)) << "Escape cancels";
    EXPECT_EQ (counting.cancels, 1);
}
