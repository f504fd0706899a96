#include "WorkerThread.h"
#include "Device.h"
#include "UserPrompts.h"
#include "WindowCloser.h"

#include <cmath>

namespace Solvane
{
std::atomic<int> WorkerThread::tickOverrideMs { 0 };

WorkerThread::WorkerThread (const juce::String& windowTitle, bool hasCancelButton, std::unique_ptr<WorkerJob> jobToRun)
    : juce::ThreadWithProgressWindow (windowTitle, true, hasCancelButton, cancelTimeoutMs),
      title (windowTitle),
      job (std::move (jobToRun))
{
    addListener (this);
}

WorkerThread::~WorkerThread()
{
    stopThread (destroyTimeoutMs);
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
    if (UserPrompts::get().showsProgressWindows())
    {
        // Message boxes wait while the window shows: it holds the keys, and a box about the job
        // could only say how the job ended once it has.
        if (! holdsMessageBoxes)
        {
            holdsMessageBoxes = true;
            UserPrompts::holdMessageBoxes();
        }

        launchThread();
        // The window that launchThread just made modal is the progress window.
        progressWindow = juce::Component::getCurrentlyModalComponent();
    }
    else
    {
        startThread();
    }
}

void WorkerThread::run()
{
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

        const bool goOn = job->tick();
        const int shortPassMs = job->takeShortPassMs();
        setProgress (job->getProgress());
        setStatusMessage (job->getStatusText());
        jobEnded = ! goOn;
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
    if ((userPressedCancel || cancelTaken) && ! jobEnded)
        reportCancel();

    releaseMessageBoxes();
}

void WorkerThread::reportCancel()
{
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
