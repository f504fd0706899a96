#pragma once

#include "HarlunDownloadJob.h"

/**
    Runs one HarlunDownloadJob on a worker thread: behind a progress window with a
    Cancel button when the user prompts show progress windows, on a plain thread
    otherwise. Once the job has ended, on the message thread, it either hands a failure
    to the failure handler (its error, and whether the person cancelled), which tells it,
    or reports it in an "Installation Failed" alert when there is no handler, or runs the
    completion; either may delete this object. Destroying it stops the job.
*/
class HarlunDownloadThread
{
public:
    /** The failure's error text, and whether the person cancelled the download. */
    using FailureHandler = std::function<void (const juce::String& error, bool cancelled)>;

    /** Copies its arguments and starts at once. */
    HarlunDownloadThread (HarlunDownloadJob::Kind kind, const HarlunUtils::ResourceData& resource,
                          const juce::File& target, std::function<void()> completion,
                          FailureHandler onFailure = {}, bool mayReplace = false);
    virtual ~HarlunDownloadThread();

    const juce::String& getResultPath() const { return job.resultPath; }
    const juce::String& getItemInTheWay() const { return job.itemInTheWay; }
    int getResultCode() const { return job.resultCode; }

    /** What the window's Cancel button does. */
    void cancel();
    bool isRunning() const;

    /** The worker: a thread that reports to the job's progress. */
    class Runner : public UpdateProgress
    {
    public:
        virtual void start() = 0;
        virtual void cancel() = 0;
        virtual bool isRunning() const = 0;
    };

    /** A stop waits until the thread has ended (JUCE's -1): one killed after a limit can leave a lock held for good.
        A stop cancels the download's stream (RequestWatchdog), which ends its blocking read within about a second. */
    static constexpr int stopTimeoutMs = -1;

private:
    void perform (UpdateProgress& progress);
    void finished();

    HarlunDownloadJob job;
    std::function<void()> completion;
    FailureHandler failureHandler;
    juce::Result result = juce::Result::ok();
    bool cancelled = false; // written by the job before it posts its end
    std::unique_ptr<Runner> runner;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HarlunDownloadThread)
    JUCE_DECLARE_NON_COPYABLE (HarlunDownloadThread)
};
