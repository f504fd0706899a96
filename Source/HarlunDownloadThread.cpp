#include "HarlunDownloadThread.h"
#include "UserPrompts.h"

HarlunDownloadThread::HarlunDownloadThread (HarlunDownloadJob::Kind kind, const HarlunUtils::ResourceData& resource,
                                            const juce::File& target, std::function<void()> onDone)
    : juce::ThreadWithProgressWindow (HarlunDownloadJob::textsFor (kind).windowTitle, true, true, stopTimeoutMs, {}, nullptr),
      job (kind, resource, target),
      completion (std::move (onDone))
{
    launchThread (juce::Thread::Priority::highest);
}

HarlunDownloadThread::~HarlunDownloadThread()
{
    // The job reads this object's members, so it ends before they do.
    stopThread (stopTimeoutMs);
}

void HarlunDownloadThread::run()
{
    result = job.perform (*this);
}

void HarlunDownloadThread::threadComplete (bool)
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
