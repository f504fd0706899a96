#include "HarlunDownloadThread.h"
#include "ProgressWindowKeys.h"
#include "UserPrompts.h"
#include "WindowCloser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using Work = std::function<void (UpdateProgress&)>;

/** The job behind the framework's progress window. */
class WindowRunner : public HarlunDownloadThread::Runner,
                     private juce::ThreadWithProgressWindow
{
public:
    WindowRunner (const juce::String& title, Work w)
        : juce::ThreadWithProgressWindow (title, true, true, HarlunDownloadThread::stopTimeoutMs, {}, nullptr),
          work (std::move (w)),
          keys (*getAlertWindow())
    {
    }

    ~WindowRunner() override
    {
        stopThread (HarlunDownloadThread::stopTimeoutMs);
        closeWindow();
    }

    void start() override
    {
        launchThread (juce::Thread::Priority::highest);
        keys.cameUp();
    }

    void cancel() override { signalThreadShouldExit(); }
    bool isRunning() const override { return isThreadRunning(); }

    bool shouldExit() override { return threadShouldExit(); }
    void setProgress (double fraction) override { ThreadWithProgressWindow::setProgress (fraction); }
    void setStatusMessage (const juce::String& message) override { ThreadWithProgressWindow::setStatusMessage (message); }

private:
    void run() override { work (*this); }

    // The framework only hides the finished window, or deletes it with this object when the job's
    // completion comes first: either way it leaves the desktop here, and what it covered is repainted.
    void threadComplete (bool) override { closeWindow(); }

    void closeWindow()
    {
        if (auto* window = getAlertWindow(); window != nullptr && window->isOnDesktop())
            Solvane::WindowCloser::close (*window);
    }

    const Work work;
    Solvane::ProgressWindowKeys keys;
};

/** The job on a thread of its own, for prompts that show no windows. */
class PlainRunner : public HarlunDownloadThread::Runner,
                    private juce::Thread
{
public:
    PlainRunner (const juce::String& title, Work w) : juce::Thread (title), work (std::move (w)) {}
    ~PlainRunner() override { stopThread (HarlunDownloadThread::stopTimeoutMs); }

    void start() override { startThread (juce::Thread::Priority::highest); }
    void cancel() override { signalThreadShouldExit(); }
    bool isRunning() const override { return isThreadRunning(); }

    bool shouldExit() override { return threadShouldExit(); }
    void setProgress (double) override {}
    void setStatusMessage (const juce::String&) override {}

private:
    void run() override { work (*this); }

    const Work work;
};
} // namespace

HarlunDownloadThread::HarlunDownloadThread (HarlunDownloadJob::Kind kind, const HarlunUtils::ResourceData& resource,
                                            const juce::File& target, std::function<void()> onDone,
                                            FailureHandler onFailure, bool mayReplace)
    : job (kind, resource, target, mayReplace),
      completion (std::move (onDone)),
      failureHandler (std::move (onFailure))
{
    // Created here, on the message thread, before the worker copies it.
    juce::WeakReference<HarlunDownloadThread> { this };

    const juce::String title (HarlunDownloadJob::textsFor (kind).windowTitle);
    auto work = [this] (UpdateProgress& progress) { perform (progress); };

    if (Solvane::UserPrompts::get().showsProgressWindows())
        runner = std::make_unique<WindowRunner> (title, std::move (work));
    else
        runner = std::make_unique<PlainRunner> (title, std::move (work));

    runner->start();
}

HarlunDownloadThread::~HarlunDownloadThread()
{
    // The job reads this object's members, so it ends before they do.
    runner.reset();
}

void HarlunDownloadThread::cancel()
{
    runner->cancel();
}

bool HarlunDownloadThread::isRunning() const
{
    return runner->isRunning();
}

void HarlunDownloadThread::perform (UpdateProgress& progress)
{
    result = job.perform (progress);
    cancelled = progress.shouldExit();

    juce::WeakReference<HarlunDownloadThread> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (auto* thread = self.get())
            thread->finished();
    });
}

void HarlunDownloadThread::finished()
{
    if (result.failed())
    {
        // Last: the handler may delete this object.
        if (auto failed = failureHandler)
            failed (juce::String (result.getErrorMessage()), cancelled); // a copy: this object may go meanwhile
        else
            Solvane::UserPrompts::get().showMessageBoxAsync (Solvane::UserPrompts::Icon::warning, "Installation Failed",
                                                             result.getErrorMessage(), "OK");
        return;
    }

    // Last: the completion may delete this object.
    if (auto done = completion)
        done();
}
