#include "CapturingLogger.h"
#include "TestHelpers.h"
#include "WindowedPrompts.h"
#include "common/WorkerPassGate.h"
#include "common/QuietJobs.h"
#include "common/SyncEnding.h"
#include "common/WorkerThread.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Solvane;

namespace
{
/** A job that ticks for ever, as fast as a worker may. */
class EndlessJob : public WorkerJob
{
public:
    EndlessJob() : WorkerJob (nullptr, nullptr) {}
    bool tick() override
    {
        ++ticks;
        return true;
    }
    int getTickIntervalMs() const override { return 1; }

    std::atomic<int> ticks { 0 };
};
} // namespace

// Every tick takes the message lock from the worker; a stop reaches into a pending lock from another
// thread, and the message thread hands the lock over from a third. None of them may touch a lock that
// is gone (AddressSanitizer watches), and no stop may hang.
TEST (WorkerThreadTest, ATickingWorkerStartsAndStopsAThousandTimes)
{
    int ticked = 0;

    for (int round = 0; round < 1000; ++round)
    {
        auto job = std::make_unique<EndlessJob>();
        auto* counter = job.get();
        WorkerThread thread ("Ticking", true, std::move (job));
        thread.startThread();

        // Vary where the stop lands: at once, while a tick waits for the lock, after a few ticks.
        const int wanted = round % 3;
        ASSERT_TRUE (pumpUntil ([&] { return counter->ticks >= wanted; }, 60000)) << round;

        switch (round % 4)
        {
            case 0: // from the message thread, which is not handing the lock over meanwhile
                EXPECT_TRUE (thread.stopThread (60000)) << round;
                break;

            case 1: // from another thread while the message thread keeps handing the lock over
            {
                std::atomic<bool> stopped { false };
                std::thread stopper ([&] { stopped = thread.stopThread (60000); });
                while (thread.isThreadRunning())
                    pumpMessages (1);
                stopper.join();
                EXPECT_TRUE (stopped.load()) << round;
                break;
            }

            case 2: // only the signal, then the destructor's stop
                thread.signalThreadShouldExit();
                pumpMessages (1);
                break;

            default: // the destructor alone
                break;
        }

        ticked += counter->ticks;
    }

    EXPECT_GT (ticked, 0);
}

// Tests hold a job's passes while an answer is on its way: a closed gate must stop the job's clock
// whatever the worker's rate, and a stop must still end a worker held at it.
TEST (WorkerThreadTest, AClosedPassGateHoldsEveryPassAndAStopStillEndsTheWorker)
{
    std::atomic<bool> open { false };
    std::atomic<int> asked { 0 };
    WorkerPassGate::set ([&] { ++asked; return open.load(); });
    const auto removeGate = juce::ScopeGuard { [] { WorkerPassGate::set ({}); } };

    auto job = std::make_unique<EndlessJob>();
    auto* counter = job.get();
    WorkerThread thread ("Gated", true, std::move (job));
    thread.startThread();

    // The worker asks again and again; the job never moves while the answer is no.
    ASSERT_TRUE (pumpUntil ([&] { return asked >= 50; }, 60000));
    EXPECT_EQ (counter->ticks, 0);

    open = true;
    ASSERT_TRUE (pumpUntil ([&] { return counter->ticks >= 5; }, 60000)) << "the passes go on once it opens";

    open = false;
    pumpMessages (20);
    const int held = counter->ticks;
    const int askedBefore = asked;
    ASSERT_TRUE (pumpUntil ([&] { return asked >= askedBefore + 50; }, 60000));
    EXPECT_EQ (counter->ticks, held);

    EXPECT_TRUE (thread.stopThread (60000));
}

namespace
{
/** Its first pass waits, with the message thread locked, until the test lets it end. */
class HeldPassJob : public WorkerJob
{
public:
    HeldPassJob() : WorkerJob (nullptr, nullptr) {}
    bool tick() override
    {
        if (passes++ == 0)
        {
            entered.signal();
            release.wait (-1);
            firstPassEnded = true;
        }
        return true;
    }
    int getTickIntervalMs() const override { return 1; }

    juce::WaitableEvent entered, release;
    std::atomic<int> passes { 0 };
    std::atomic<bool> firstPassEnded { false };
};

/** Its first pass stops its own job. */
class SelfStoppingJob : public WorkerJob
{
public:
    SelfStoppingJob() : WorkerJob (nullptr, nullptr) {}
    bool tick() override
    {
        if (++passes == 1)
            owner->stop();
        return true;
    }
    int getTickIntervalMs() const override { return 1; }

    WorkerThread* owner = nullptr;
    std::atomic<int> passes { 0 };
};

constexpr auto killLine = "!! killing thread by force !!";
} // namespace

// A stop that gave up after a time and killed the worker (pthread_cancel) could leave the message lock or a
// mutex held for good, and the next lock of it, at a later stop or at the program's end, waited forever. A stop
// waits for the pass in progress, however long it takes, and the worker ends on its own after it.
TEST (WorkerThreadTest, AStopWaitsForThePassInProgressAndNeverKillsTheWorker)
{
    CapturingLogger log;
    auto job = std::make_unique<HeldPassJob>();
    auto* pass = job.get();
    WorkerThread thread ("Held", true, std::move (job));

    std::atomic<bool> stopReturned { false }, stopWaitedForThePass { false }, done { false };
    std::thread conductor ([&]
    {
        pass->entered.wait (-1); // the pass holds the message thread from here until it is released
        std::thread stopper ([&] { thread.stop(); stopReturned = true; });
        juce::Thread::sleep (1000); // well past the half second after which a stop used to kill the worker
        stopWaitedForThePass = ! stopReturned;
        pass->release.signal();
        stopper.join();
        done = true;
    });

    thread.startThread();
    while (! done)
        pumpMessages (1); // hands the lock to the pass, then waits in it until the pass ends
    conductor.join();

    EXPECT_TRUE (stopWaitedForThePass) << "the stop gave up on a pass in progress";
    EXPECT_TRUE (pass->firstPassEnded);
    EXPECT_EQ (pass->passes, 1) << "no pass after the stop";
    EXPECT_FALSE (thread.isThreadRunning());
    EXPECT_EQ (log.count (killLine), 0);
}

// A pass whose job ends its own worker (a result that stops the job) cannot wait for its own thread: the stop
// only asks, and the worker ends after that pass, at once.
TEST (WorkerThreadTest, APassThatStopsItsOwnJobEndsTheWorkerAfterThatPass)
{
    CapturingLogger log;
    auto job = std::make_unique<SelfStoppingJob>();
    auto* passes = job.get();
    WorkerThread thread ("Self-stopping", true, std::move (job));
    passes->owner = &thread;
    thread.startThread();

    ASSERT_TRUE (pumpUntil ([&] { return ! thread.isThreadRunning(); }, 60000));
    EXPECT_EQ (passes->passes, 1);
    EXPECT_EQ (log.count (killLine), 0);
}

namespace
{
/** Passes once at once, asks for a short pass 10 ms later, then would wait ten minutes. */
class ShortPassJob : public WorkerJob
{
public:
    ShortPassJob() : WorkerJob (nullptr, nullptr) {}
    bool tick() override
    {
        times.push_back (juce::Time::getMillisecondCounterHiRes()); // read by the test under the message lock
        if (times.size() == 1)
            passAgainAfterMs (10);
        return true;
    }
    int getTickIntervalMs() const override { return times.empty() ? 1 : 600000; }

    std::vector<double> times;
};
} // namespace

// A pass that asks for a short pass gets it after that pause, not before and not a whole interval
// later; the pass after it keeps to the interval again.
TEST (WorkerThreadTest, AShortPassComesAfterItsPauseAndOnlyOnce)
{
    auto job = std::make_unique<ShortPassJob>();
    auto* passes = job.get();
    WorkerThread thread ("Short pass", false, std::move (job));
    thread.startThread();

    ASSERT_TRUE (pumpUntil ([&] { return passes->times.size() >= 2; }, 60000));
    EXPECT_GE (passes->times[1] - passes->times[0], 10.0);
    pumpMessages (200);
    EXPECT_EQ (passes->times.size(), 2u) << "then the ten-minute interval";
    EXPECT_TRUE (thread.stopThread (60000));
}

// A worker dropped while its progress window shows (its controller unplugged mid-job) never
// completes; what its window covered must still be painted again, or the window's picture stays.
TEST (WorkerThreadTest, AWorkerDroppedWhileItsWindowShowsRepaintsWhatTheWindowCovered)
{
    const WindowedPrompts prompts;

    struct Counting : public juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::grey);
            painted = painted.getUnion (g.getClipBounds());
        }
        juce::Rectangle<int> painted;
    };

    Counting below;
    below.setBounds (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea);
    below.addToDesktop (0);
    below.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return ! below.painted.isEmpty(); }, 60000));

    auto worker = std::make_unique<WorkerThread> ("Syncing...", true, std::make_unique<EndlessJob>());
    worker->launch();
    juce::Component* window = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (window = juce::Component::getCurrentlyModalComponent()) != nullptr && window->isShowing(); }, 60000));
    const auto covered = below.getLocalArea (nullptr, window->getScreenBounds());
    pumpMessages (100);

    below.painted = {};
    worker.reset();

    EXPECT_TRUE (pumpUntil ([&] { return below.painted.contains (covered); }, 60000))
        << "painted " << below.painted.toString() << ", covered " << covered.toString();
    below.removeFromDesktop();
}

namespace
{
/** A job of a device that ticks until told to end. */
class DeviceJob : public WorkerJob
{
public:
    explicit DeviceJob (Device* device) : WorkerJob (nullptr, device) {}
    bool tick() override
    {
        ++ticks;
        return ! endNow;
    }
    int getTickIntervalMs() const override { return 1; }

    std::atomic<int> ticks { 0 };
    std::atomic<bool> endNow { false };
};
} // namespace

// A job launched quietly runs without its window and holds no box back; its window comes up once asked for, and then
// holds the boxes as any job's window does. Asked for after the job has ended, no window comes and the job does not
// run again (its thread would be started afresh).
TEST (WorkerThreadTest, AJobLaunchedQuietlyShowsItsWindowOnlyWhenAskedAndNeverAfterItEnded)
{
    const WindowedPrompts prompts;
    Device device, other;

    auto quietJob = std::make_unique<DeviceJob> (&device);
    auto* job = quietJob.get();
    WorkerThread worker ("Syncing...", true, std::move (quietJob));
    {
        const QuietJobs::Scope quiet (true);
        worker.launch();
    }
    ASSERT_TRUE (pumpUntil ([&] { return job->ticks > 3; }, 60000)) << "it runs";
    EXPECT_EQ (worker.getProgressWindow(), nullptr);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Box", "up", "OK");
    EXPECT_EQ (UserPrompts::getNumHeldMessageBoxes(), 0) << "no box waits for it";

    QuietJobs::showWindowsOf (&other);
    EXPECT_EQ (worker.getProgressWindow(), nullptr) << "another device's jobs are not this one's";
    QuietJobs::showWindowsOf (&device);
    ASSERT_NE (worker.getProgressWindow(), nullptr);
    EXPECT_TRUE (worker.getProgressWindow()->isCurrentlyModal (false));
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Box", "held", "OK");
    EXPECT_EQ (UserPrompts::getNumHeldMessageBoxes(), 1) << "its window holds boxes back";

    job->endNow = true;
    ASSERT_TRUE (pumpUntil ([&] { return worker.getProgressWindow() == nullptr && ! worker.isThreadRunning(); }, 60000));
    EXPECT_EQ (UserPrompts::getNumHeldMessageBoxes(), 0) << "released once it ended";

    // Ended quietly, then asked for.
    auto endedJob = std::make_unique<DeviceJob> (&device);
    auto* ended = endedJob.get();
    ended->endNow = true;
    WorkerThread second ("Syncing...", true, std::move (endedJob));
    {
        const QuietJobs::Scope quiet (true);
        second.launch();
    }
    ASSERT_TRUE (pumpUntil ([&] { return ! second.isThreadRunning(); }, 60000));
    ASSERT_EQ (ended->ticks, 1);
    QuietJobs::showWindowsOf (&device);
    pumpMessages (50);
    EXPECT_EQ (second.getProgressWindow(), nullptr);
    EXPECT_EQ (ended->ticks, 1) << "not run again";

    while (auto* window = modalAlertWindow())
        window->exitModalState (0);
    pumpMessages (20);
}

namespace
{
/** A job of a device that nothing answers: each pass gives one request up, and its last pass says how many. */
class UnansweredJob : public WorkerJob
{
public:
    UnansweredJob (Device* device, bool writes) : WorkerJob (nullptr, device), writes (writes) {}
    bool tick() override
    {
        if (++ticks < requests)
            return true;
        SyncEnding::Shortfall shortfall;
        shortfall.unanswered = requests;
        SyncEnding::finish (*device, shortfall, "UnansweredJob");
        return false;
    }
    bool writesToController() const override { return writes; }
    int getTickIntervalMs() const override { return 1; }

    static constexpr int requests = 4;
    const bool writes;
    std::atomic<int> ticks { 0 };
};
} // namespace

// A job whose controller is unplugged ends at the unplug, a read as well as a write, whichever model it serves: held at
// its gate while the hub cuts the device's jobs, it takes no pass once the gate opens and never claims later that the
// controller left requests unanswered. A write says once that it was cut short; a read says nothing more.
TEST (WorkerThreadTest, AJobWhoseControllerIsUnpluggedEndsThereAndNeverReportsLater)
{
    // The gate lets the passes go up to the count allowed, then holds the job at it.
    std::atomic<int> allowed { 0 }, asked { 0 };
    std::atomic<UnansweredJob*> gated { nullptr };
    WorkerPassGate::set ([&]
    {
        ++asked;
        auto* job = gated.load();
        return job == nullptr || job->ticks < allowed;
    });
    const auto removeGate = juce::ScopeGuard { [] { WorkerPassGate::set ({}); } };

    for (const bool writes : { false, true })
    {
        SCOPED_TRACE (writes ? "a write" : "a read");
        ScriptedPrompts::current().reset();
        Device device, other;
        allowed = 1;

        auto unanswered = std::make_unique<UnansweredJob> (&device, writes);
        auto* job = unanswered.get();
        gated = job;
        WorkerThread worker ("Syncing...", true, std::move (unanswered));
        worker.launch();

        // Held at its gate after its first pass, mid-way.
        ASSERT_TRUE (pumpUntil ([&] { return job->ticks >= 1; }, 60000));
        const int askedAfterPass = asked;
        ASSERT_TRUE (pumpUntil ([&] { return asked >= askedAfterPass + 3; }, 60000)) << "at its gate";
        ASSERT_EQ (job->ticks, 1);

        WorkerThread::cutShortJobsOf (&other, "The Other was unplugged.");
        EXPECT_TRUE (worker.isThreadRunning()) << "another controller's unplug ends nothing of it";
        WorkerThread::cutShortJobsOf (&device, "The Heron on port \"VESTRA HERON\" was unplugged.");
        allowed = UnansweredJob::requests;

        // Were it still running, it would now pass to its end and say so.
        const bool ended = pumpUntil ([&] { return ! worker.isThreadRunning(); }, 60000);
        pumpMessages (50);
        gated = nullptr;
        EXPECT_TRUE (ended);
        EXPECT_EQ (job->ticks, 1) << "no pass after the unplug";
        EXPECT_FALSE (ScriptedPrompts::current().wasShown (SyncEnding::incompleteTitle));
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), writes ? 1u : 0u);
        if (writes)
            EXPECT_TRUE (ScriptedPrompts::current().shown.front().message.startsWith ("The Heron on port \"VESTRA HERON\" was unplugged. "));
    }
}
