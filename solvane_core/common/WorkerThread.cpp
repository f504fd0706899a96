#include "WorkerThread.h"
#include "BootloaderWriteGuard.h"
#include "Device.h"
#include "ProjectLoadLog.h"
#include "QuietJobs.h"
#include "ShownJob.h"
#include "UnreadWriteGuard.h"
#include "UserPrompts.h"
#include "WindowCloser.h"
#include "WorkerPassGate.h"

#include <algorithm>
#include <cmath>

namespace Solvane
{
std::atomic<int> WorkerThread::tickOverrideMs { 0 };

namespace
{
    // Every worker that exists, so that the hub can reach the jobs of a controller that has gone
    // whoever owns their threads.
    juce::CriticalSection& workersLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    juce::Array<WorkerThread*>& workers()
    {
        static juce::Array<WorkerThread*> all;
        return all;
    }

    juce::String describeControllerOf (const WorkerJob& job)
    {
        auto* device = job.getDevice();
        return device != nullptr && job.getEnvironment() != nullptr ? job.getEnvironment()->describeController (*device) : juce::String();
    }

    /** What the person was told, in the boxes' words: '"Loading Incomplete": The controller stopped answering. ...'.
        The title is left out where it only repeats the job's. */
    juce::String toldIn (const std::vector<UserPrompts::BoxText>& boxes, const juce::String& jobTitle)
    {
        juce::StringArray said;
        for (const auto& box : boxes)
            said.add ((box.title == jobTitle ? juce::String() : "\"" + box.title + "\": ")
                      + box.message.replace ("\n\n", " ").replace ("\n", " ").trim());
        return said.joinIntoString (" / ");
    }

    /** One line for every end of a read or a write, whichever way it ended, in the words the person was told:
        the controller and its port, the project file of a load, and the outcome (finished, cancelled, cut short,
        incomplete or refused) with what its boxes said. Message thread, or under the message lock. */
    void logEnding (const WorkerJob& job, const juce::String& title, const juce::String& controller, const juce::String& outcome,
                    const std::vector<UserPrompts::BoxText>& told)
    {
        if (! job.logsItsEnd())
            return; // an upload's or a restart's ending is the hub's to tell (FirmwareUploadEnding)

        const auto jobTitle = title.trimCharactersAtEnd (".");
        auto load = job.writesToController() ? ProjectLoadLog::take (job.getDevice()) : ProjectLoadLog::Load {};
        juce::StringArray about;
        if (controller.isNotEmpty())
            about.add (controller);
        if (load.path.isNotEmpty())
            about.add ("file \"" + load.path + "\"");
        load.told.insert (load.told.end(), told.begin(), told.end());
        const auto words = toldIn (load.told, jobTitle);
        juce::Logger::writeToLog (jobTitle + " ended" + (about.isEmpty() ? juce::String() : " (" + about.joinIntoString (", ") + ")")
                                  + ": " + outcome + (words.isEmpty() ? juce::String() : ": " + words));
    }
} // namespace

WorkerThread::WorkerThread (const juce::String& windowTitle, bool cancellable, std::unique_ptr<WorkerJob> jobToRun)
    : juce::ThreadWithProgressWindow (windowTitle, true, cancellable, untilEnded),
      title (windowTitle),
      hasCancelButton (cancellable),
      job (std::move (jobToRun)),
      keys (*getAlertWindow())
{
    addListener (this);

    const juce::ScopedLock sl (workersLock());
    workers().add (this);
}

WorkerThread::~WorkerThread()
{
    QuietJobs::remove (this);
    {
        const juce::ScopedLock sl (workersLock());
        workers().removeAllInstancesOf (this);
    }

    stop();
    removeListener (this);

    // A worker dropped while its window shows (its controller unplugged) never completes: the
    // window goes here, and what it covered is painted again.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        closeProgressWindow();
        releaseMessageBoxes();
    }
    else if (holdsMessageBoxes)
    {
        juce::MessageManager::callAsync ([] { UserPrompts::releaseMessageBoxes(); });
    }
}

void WorkerThread::stop()
{
    if (getCurrentThreadId() == getThreadId())
    {
        signalThreadShouldExit(); // a pass ending its own job: the loop ends once the pass returns
        return;
    }
    stopThread (untilEnded);
}

void WorkerThread::exitSignalSent()
{
    // Wakes a tick waiting for the message thread, so that a stop never waits for that thread.
    messageLock.abort();
}

bool WorkerThread::lockMessageThread()
{
    // tryEnter also returns false after an abort left over from an earlier stop signal; only the
    // exit flag ends the wait.
    while (! threadShouldExit())
    {
        if (messageLock.tryEnter())
        {
            if (! threadShouldExit())
                return true;

            messageLock.exit();
            return false;
        }
    }
    return false;
}

void WorkerThread::setTickOverrideMs (int milliseconds) noexcept
{
    tickOverrideMs = juce::jmax (0, milliseconds);
}

int WorkerThread::getTickOverrideMs() noexcept
{
    return tickOverrideMs;
}

int WorkerThread::tickIntervalMs() const
{
    const int forced = tickOverrideMs;
    return juce::jmax (1, forced > 0 ? forced : job->getTickIntervalMs());
}

void WorkerThread::launch()
{
    launched = true;

    if (auto* device = job->getDevice(); device != nullptr && job->readsFromController())
    {
        device->getValuesOrigin().readBegins();

        // Defaults that stand for nothing the controller holds take no change from the read's first request on:
        // a change let through before the hub's next tick would be sent as if read.
        if (UnreadWriteGuard::blocksWritesTo (*device))
        {
            device->enablePages (false);
            pagesHeldForRead = true;
            heldPage = device->getPage (0); // the device's pages go with it: while this one is there, so is the device
        }
    }

    // A write to a controller that waits in its bootloader, or to one never read, sends nothing: it ends here, told once.
    const auto refused = [this] (Device& device)
    {
        const UserPrompts::BoxesRaised noted (told);
        return BootloaderWriteGuard::refuses (device, job->getEnvironment(), title.trimCharactersAtEnd ("."))
               || UnreadWriteGuard::refuses (device, job->getEnvironment(), title.trimCharactersAtEnd ("."));
    };

    if (auto* device = job->getDevice(); device != nullptr && job->writesToController() && refused (*device))
    {
        logEnding (*job, title, describeControllerOf (*job), "refused, nothing was written", told);
        reported = true;
        jobEnded = true;
        if (device->getStatus() == DEVICE_SYNCING)
            device->setStatus (DEVICE_READY); // the transfer its device began never runs
        return;
    }

    // Which controller the window's job is for shows from its first moment: with several of one maker
    // connected, a title alone does not tell the person which one is written to.
    if (auto* device = job->getDevice(); device != nullptr && job->getEnvironment() != nullptr)
        controllerName = job->getEnvironment()->describeController (*device);

    const auto showWindow = [this]
    {
        // Message boxes wait while the window shows: a box about the job could only say how the
        // job ended once it has.
        if (! holdsMessageBoxes)
        {
            holdsMessageBoxes = true;
            UserPrompts::holdMessageBoxes();
        }

        launchThread(); // starts the thread unless it runs already
        // Shown at once rather than at the window's next refresh, and before the first pass can send: that pass
        // waits for this thread. Given to the window once it is up, as every later status line is, so that it
        // takes the keys as before.
        setStatusMessage (getWindowMessage());
        getAlertWindow()->setMessage (getWindowMessage());
        progressWindow = getAlertWindow();
        keys.cameUp();
    };

    if (! UserPrompts::get().showsProgressWindows())
    {
        setStatusMessage (getWindowMessage());
        startThread();
    }
    else if (QuietJobs::launchesQuietly())
    {
        startThread();
        QuietJobs::add (this, job->getDevice(), [this, showWindow]
        {
            // Never for a job that has ended: its thread would be started again. While this runs on the message
            // thread no pass ends the job, and only a stop from this thread ends its thread otherwise.
            if (! jobEnded && ! reported && isThreadRunning() && ! threadShouldExit())
                showWindow();
        });
    }
    else
    {
        showWindow();
    }
}

void WorkerThread::run()
{
    const WorkerPassGate::Running running;
    double due = juce::Time::getMillisecondCounterHiRes() + (double) tickIntervalMs();

    while (! threadShouldExit())
    {
        // A pass must not come early: a short pause between two messages is part of some protocols.
        for (double now = juce::Time::getMillisecondCounterHiRes(); due > now && ! threadShouldExit();
             now = juce::Time::getMillisecondCounterHiRes())
            wait ((int) std::ceil (due - now));

        if (threadShouldExit())
            return;

        const double passStart = juce::Time::getMillisecondCounterHiRes();

        if (! lockMessageThread())
            return; // asked to exit while waiting for the message thread

        // The window's own check for a Cancel comes only every 100 ms: until then the job would go
        // on sending, and could end on its own after the person had cancelled it.
        if (windowDismissed())
        {
            cancelTaken = true;
            messageLock.exit();
            return;
        }

        if (! WorkerPassGate::letsPassGo())
        {
            // Not yet: the pass comes once the gate opens, and until then nothing of the job moves.
            messageLock.exit();
            wait (1);
            continue;
        }

        bool goOn;
        {
            const UserPrompts::BoxesRaised noted (told);
            goOn = job->tick();
        }
        jobEnded = ! goOn; // before the lock goes: a cut on the message thread then sees a job that has ended

        if (! goOn)
        {
            releasePagesHeldForRead();
            logEnd();
        }
        const int shortPassMs = job->takeShortPassMs();
        setProgress (job->getProgress());
        setStatusMessage (getWindowMessage());
        messageLock.exit();

        if (! goOn)
            return;

        // A short pass is timed from the end of the one that asked for it. Otherwise keep to the
        // rate, but after a long stall start afresh rather than send a burst.
        if (shortPassMs > 0)
            due = juce::Time::getMillisecondCounterHiRes() + (double) shortPassMs;
        else
            due = juce::jmax (due + (double) tickIntervalMs(), passStart);
    }
}

void WorkerThread::logEnd() const
{
    // A job that ended on its own is logged as the person was told it ended: a warning box it raised says it did
    // not finish as asked (cut short before its last step, incomplete after it), none says it finished. A write
    // that went well says so in no box: the log keeps that it ended and how the job itself put it last.
    auto* device = job->getDevice();
    const auto status = device != nullptr ? device->getStatus() : DEVICE_READY;
    auto said = job->writesToController() ? ProjectLoadLog::toldBefore (device) : std::vector<UserPrompts::BoxText> {};
    said.insert (said.end(), told.begin(), told.end());
    const bool warned = std::any_of (said.begin(), said.end(), [] (const UserPrompts::BoxText& box)
                                     { return box.icon == UserPrompts::Icon::warning; });
    const auto last = job->getStatusText().trim();
    const juce::String nothing = job->writesToController() ? "nothing was written" : "nothing was read";
    const auto own = job->describeOutcome();
    const juce::String outcome = own.isNotEmpty()                ? own
                                 : status == DEVICE_RECONNECT       ? "refused, the controller did not answer, " + nothing
                                 : status == DEVICE_IN_BOOTLOADER ? "refused, the controller runs its bootloader, " + nothing
                                 : warned                         ? (job->getProgress() < 1.0 ? "cut short" : "incomplete")
                                 : status == DEVICE_READY || job->wasConfirmed() ? "finished"
                                                                  : "stopped";
    logEnding (*job, title, controllerName,
               outcome + (last.isNotEmpty() && ! warned && own.isEmpty() ? " (last: " + last + ")" : juce::String()), told);
}

juce::String WorkerThread::getWindowMessage() const
{
    const auto& status = job->getStatusText();
    if (controllerName.isEmpty() || status == controllerName)
        return status;
    return status.isEmpty() ? controllerName : controllerName + "\n" + status;
}

ShownJob ShownJob::of (const juce::Component* window)
{
    if (window == nullptr)
        return {};

    const juce::ScopedLock sl (workersLock());
    for (auto* worker : workers())
        if (worker->getProgressWindow() == window)
        {
            auto& job = worker->getWorkerJob();
            auto* device = job.getDevice();
            return { worker->getTitle(),
                     device != nullptr && job.getEnvironment() != nullptr ? job.getEnvironment()->describeController (*device) : juce::String(),
                     worker->isCancellable() };
        }
    return {};
}

juce::String WorkerThread::windowMessageOf (const Device* device)
{
    const juce::ScopedLock sl (workersLock());
    for (int i = workers().size(); --i >= 0;)
        if (auto* worker = workers()[i]; worker->job->getDevice() == device && worker->launched && worker->isUnderWay())
            return worker->getWindowMessage();
    return {};
}

void WorkerThread::releasePagesHeldForRead()
{
    auto* device = job->getDevice();
    if (! pagesHeldForRead || device == nullptr)
        return;

    pagesHeldForRead = false;

    // The pages the read's start held take changes again once it has read something, as at the hub's next tick; a
    // read that found the controller in its bootloader, or read nothing, leaves them to the hub. On the message
    // thread: a page taking changes again may start a job of its own, which must not stop this one's thread.
    juce::MessageManager::callAsync ([device, page = heldPage]
    {
        if (page == nullptr || device->getStatus() != DEVICE_READY || device->runsItsBootloader()
            || UnreadWriteGuard::blocksWritesTo (*device))
            return;

        device->enablePages (true);
    });
}

bool WorkerThread::windowDismissed() const
{
    auto* window = progressWindow.getComponent();
    return window != nullptr && ! window->isCurrentlyModal (false);
}

void WorkerThread::threadComplete (bool userPressedCancel)
{
    closeProgressWindow();

    // The window sees a Cancel whenever the thread has not quite gone, also just after the job's
    // last pass; what counts is whether the job had ended before the key or click.
    if ((userPressedCancel || cancelTaken) && ! jobEnded && ! reported)
        reportCancel();

    releaseMessageBoxes();
}

void WorkerThread::reportCancel()
{
    const UserPrompts::BoxesRaised noted (told);
    const auto logged = juce::ScopeGuard { [this] { logEnding (*job, title, controllerName, "cancelled", told); } };
    const int heldBefore = UserPrompts::getNumHeldMessageBoxes();
    job->cancelled();

    // A Cancel, from a click or a key, is always reported; a job that says so itself is not told twice.
    if (holdsMessageBoxes && UserPrompts::getNumHeldMessageBoxes() > heldBefore)
        return;

    // A cancelled firmware upgrade leaves its reason with the device, and the hub's "Cannot Update
    // Firmware" says it once the upgrade has ended.
    if (auto* device = job->getDevice(); device != nullptr && device->hasFirmwareFailure())
        return;

    auto text = job->describeCancel();
    if (text.isEmpty())
        text = "It was cancelled before it finished.";

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title.trimCharactersAtEnd ("."), text, "OK");
}

void WorkerThread::forEachRunningJobOf (const Device* device, const std::function<void (WorkerJob&)>& visit)
{
    if (device == nullptr)
        return;

    const juce::ScopedLock sl (workersLock());
    for (auto* worker : workers())
        if (worker->job->getDevice() == device && worker->isUnderWay())
            visit (*worker->job);
}

juce::StringArray WorkerThread::cutShortJobsOf (const Device* device, const juce::String& cause)
{
    if (device == nullptr)
        return {};

    // Every job of the device, reads too: one left to its model to stop could run on against nothing and claim
    // later that the controller left its requests unanswered.
    juce::Array<WorkerThread*> cut;
    {
        const juce::ScopedLock sl (workersLock());
        for (auto* worker : workers())
            if (worker->job->getDevice() == device && worker->launched && ! worker->reported && ! worker->jobEnded
                && worker->isThreadRunning())
                cut.add (worker);
    }

    juce::StringArray titles;
    for (auto* worker : cut)
    {
        titles.add (worker->title.trimCharactersAtEnd ("."));
        worker->cutShort (cause);
    }
    return titles;
}

namespace
{
    /** Whether a worker of the device's still under way passes the test. */
    template <typename Test>
    bool anyRunning (const Device* device, Test&& test)
    {
        if (device == nullptr)
            return false;

        const juce::ScopedLock sl (workersLock());
        for (auto* worker : workers())
            if (worker->getWorkerJob().getDevice() == device && test (*worker) && worker->isUnderWay())
                return true;
        return false;
    }
} // namespace

bool WorkerThread::isUnderWay() const
{
    return ! jobEnded && ! reported && (! launched || isThreadRunning());
}

bool WorkerThread::readRunsFor (const Device* device)
{
    return anyRunning (device, [] (WorkerThread& worker) { return worker.getWorkerJob().readsFromController(); });
}

bool WorkerThread::jobWritingNoSettingsRunsFor (const Device* device)
{
    return anyRunning (device, [] (WorkerThread& worker) { return ! worker.getWorkerJob().writesToController(); });
}

bool WorkerThread::onThreadOfJobWritingNoSettings (const Device* device)
{
    const auto current = juce::Thread::getCurrentThreadId();
    return anyRunning (device, [current] (WorkerThread& worker)
                       { return ! worker.getWorkerJob().writesToController() && worker.getThreadId() == current; });
}

void WorkerThread::cutShort (const juce::String& cause)
{
    reported = true;
    stop();
    closeProgressWindow();

    // A read ends here with nothing more to say: the controller has left the header and its page, and what was
    // read stays shown. An export is told: the person waits for its file.
    if (! job->tellsWhenCut())
    {
        logEnding (*job, title, controllerName, "cut short: " + cause, {});
        releaseMessageBoxes();
        return;
    }

    // One message, shown once the job has ended: the job's own where it says one (a sequence
    // import's), otherwise the cause and where it stopped.
    UserPrompts::holdMessageBoxes();
    const UserPrompts::BoxesRaised noted (told);
    const auto logged = juce::ScopeGuard { [this] { logEnding (*job, title, controllerName, "cut short", told); } };
    const int heldBefore = UserPrompts::getNumHeldMessageBoxes();
    job->setCutCause (cause);
    job->cancelled();

    if (UserPrompts::getNumHeldMessageBoxes() == heldBefore)
    {
        auto where = job->describeCancel();
        if (where.isEmpty())
            where = "It stopped before it finished: the controller may hold only part of what was being written.";

        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title.trimCharactersAtEnd ("."), cause + " " + where, "OK");
    }

    UserPrompts::releaseMessageBoxes();
    releaseMessageBoxes();
}

void WorkerThread::releaseMessageBoxes()
{
    if (std::exchange (holdsMessageBoxes, false))
        UserPrompts::releaseMessageBoxes();
}

void WorkerThread::closeProgressWindow()
{
    auto* window = progressWindow.getComponent();
    progressWindow = nullptr;

    if (window != nullptr && window->isOnDesktop())
        WindowCloser::close (*window);
}
} // namespace Solvane
