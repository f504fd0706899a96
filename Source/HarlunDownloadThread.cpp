#include "HarlunDownloadThread.h"
#include "UserPrompts.h"

HarlunDownloadThread::HarlunDownloadThread (HarlunDownloadJob::Kind kind, const HarlunUtils::ResourceData& resource,
                                            const juce::File& target, std::function<void()> onDone)
    : juce::ThreadWithProgressWindow (HarlunDownloadJob::textsFor (kind).windowTitle, true, true, stopTimeoutMs, {}, nullptr),
      job (kind, resource, target),
      completion (std::move (onDone))
{
    // Created here, on the message thread, before the worker copies it.
    juce::WeakReference<HarlunDownloadThread> { this };

    if (Solvane::UserPrompts::get().showsProgressWindows())
        launchThread (juce::Thread::Priority::highest);
    else
        startThread (juce::Thread::Priority::highest);
}

HarlunDownloadThread::~HarlunDownloadThread()
{
    // The job reads this object's members, so it ends before they do.
    stopThread (stopTimeoutMs);
}

void HarlunDownloadThread::run()
{
    result = job.perform (*this);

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
        Solvane::UserPrompts::get().showMessageBoxAsync (Solvane::UserPrompts::Icon::warning, "Installation Failed",
                                                         result.getErrorMessage(), "OK");
        return;
    }

    // Last: the completion may delete this object.
    if (auto done = completion)
        done();
}
