#pragma once

#include "ProgressWindowKeys.h"
#include "UserPrompts.h"
#include "WorkerJob.h"

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace Solvane
{
/**
    Runs one worker job in its own thread behind a progress window: every tick of
    the job's interval it waits, locks the message thread, lets the job take one
    pass and shows the job's progress. Ticks follow a fixed rate, so the time a pass
    takes does not add up over a long job; a pass may ask for one short pass after it
    (WorkerJob::passAgainAfterMs), whatever the rate. When the installed prompts show no
    windows (tests), the job runs without one. The window leaves the desktop when
    the job ends. While the window shows, message boxes wait (UserPrompts::holdMessageBoxes);
    a box that showed before it stays in front of it, with the keys. The window is cancelled by
    Escape or a click on its Cancel button, never by Return or Space (ProgressWindowKeys);
    a Cancel is reported in a box once the window has gone. A Cancel is taken
    at the next pass (no pass runs after it), and one that comes after the job's last pass is
    no Cancel: the job ended on its own and is told as it ended.

    The message lock a tick takes is a member, not a local: JUCE's message thread and a stop
    both reach into a pending lock from their own threads, and a lock on the tick's stack
    could be gone by then.
*/
class WorkerThread : public juce::ThreadWithProgressWindow,
                     private juce::Thread::Listener
{
public:
    WorkerThread (const juce::String& title, bool hasCancelButton, std::unique_ptr<WorkerJob> job);
    ~WorkerThread() override;

    /** Starts the job, with its window when the prompts show windows. A job that writes to a
        controller waiting in its bootloader, or to one never read, is not started: it ends at once in
        its one message (BootloaderWriteGuard, UnreadWriteGuard). */
    void launch();

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    WorkerJob& getWorkerJob() noexcept { return *job; }
    const WorkerJob& getWorkerJob() const noexcept { return *job; }

    /** What the window says under its title: the controller the job works on, named as the messages name it
        ('The Marten on port "Harlun Marten"'), above the job's own status line. The controller is named from the
        launch on, before the job's first pass sends anything. Message thread, or under the message lock. */
    juce::String getWindowMessage() const;

    /** The window message of the device's latest job under way; empty when none runs. */
    static juce::String windowMessageOf (const Device* device);
    const juce::String& getTitle() const noexcept { return title; }
    /** Whether its window has a Cancel button: only then does a Cancel (or Escape) stop it. */
    bool isCancellable() const noexcept { return hasCancelButton; }

    /** Stops every running job of the device, as its controller has gone: no pass of theirs comes
        after this, and none of them reports later. A job that writes to the controller is reported
        at once as a Cancel is reported, with the cause before where it stopped; a read ends quietly.
        Message thread. Returns the titles of the jobs it stopped ("Loading"). */
    static juce::StringArray cutShortJobsOf (const Device* device, const juce::String& cause);

    /** Visits each job of the device still under way, with the list of workers locked. */
    static void forEachRunningJobOf (const Device* device, const std::function<void (WorkerJob&)>& visit);

    /** Whether a read of the device's controller is under way (made and not yet ended). Any thread. */
    static bool readRunsFor (const Device* device);

    /** Whether a job of the device that writes none of its settings (a read, a firmware upgrade, a restart into
        its bootloader) is under way. Any thread. */
    static bool jobWritingNoSettingsRunsFor (const Device* device);

    /** Whether the calling thread is that of such a job of the device: what it sends is the job's own. */
    static bool onThreadOfJobWritingNoSettings (const Device* device);

    /** Tests and benchmarks may run every job at another interval; 0 keeps each job's own. */
    static void setTickOverrideMs (int milliseconds) noexcept;
    static int getTickOverrideMs() noexcept;

    /** What a stop waits for: the thread's end, however long its pass in progress takes (JUCE's -1). JUCE kills a
        thread that outlasts a limit (pthread_cancel), which can leave the message lock or a mutex held for good, and
        the next lock of it (a later stop, the program's end) then waits forever. Nothing a worker waits for outlasts
        a stop: the wait between passes is woken by it, the wait for the message thread aborted (exitSignalSent). */
    static constexpr int untilEnded = -1;

    /** Stops the job and waits until its thread has ended (untilEnded); also the window's Cancel and the destructor.
        From the worker's own thread (a pass that ends its own job) it only asks the thread to end, as it cannot wait
        for itself. */
    void stop();

    /** The progress window while the job runs with one; null otherwise. */
    juce::Component* getProgressWindow() const noexcept { return progressWindow.getComponent(); }

    /** Made and not yet ended. */
    bool isUnderWay() const;

private:
    int tickIntervalMs() const;
    bool lockMessageThread();
    void exitSignalSent() override;
    void closeProgressWindow();
    void reportCancel();
    void cutShort (const juce::String& cause);
    void releaseMessageBoxes();
    void releasePagesHeldForRead(); // under the message-thread lock
    void logEnd() const;            // under the message-thread lock
    bool windowDismissed() const;

    const juce::String title;
    const bool hasCancelButton;
    std::unique_ptr<WorkerJob> job;
    juce::String controllerName; // set at the launch, on the message thread, before the thread starts
    ProgressWindowKeys keys;
    juce::Component::SafePointer<juce::Component> progressWindow;
    juce::MessageManager::Lock messageLock;
    bool holdsMessageBoxes = false; // message thread only
    bool launched = false, reported = false; // message thread only
    bool pagesHeldForRead = false;           // the launch disabled the pages for a read of a controller never read; under the message lock
    juce::Component::SafePointer<juce::Component> heldPage; // the device's first page then
    std::atomic<bool> cancelTaken { false }, jobEnded { false }; // set by a pass, under the message lock
    std::vector<UserPrompts::BoxText> told; // the boxes the job raised: how it ended, as the person was told; under the message lock

    static std::atomic<int> tickOverrideMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WorkerThread)
};
} // namespace Solvane
