#pragma once

#include "HarlunDownloadJob.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The progress window around one HarlunDownloadJob: shows the job's progress with a
    Cancel button (when the user prompts show progress windows), and once the job has
    ended, on the message thread, either reports a failure in an "Installation Failed"
    alert or runs the completion, which may delete this object.
*/
class HarlunDownloadThread : private juce::ThreadWithProgressWindow,
                             private UpdateProgress
{
public:
    /** Copies its arguments and starts at once. */
    HarlunDownloadThread (HarlunDownloadJob::Kind kind, const HarlunUtils::ResourceData& resource,
                          const juce::File& target, std::function<void()> completion);
    ~HarlunDownloadThread() override;

    const juce::String& getResultPath() const { return job.resultPath; }
    int getResultCode() const { return job.resultCode; }

    /** What the window's Cancel button does. */
    void cancel() { signalThreadShouldExit(); }
    bool isRunning() const { return isThreadRunning(); }

    static constexpr int stopTimeoutMs = 10000;

private:
    void run() override;
    void finished();

    bool shouldExit() override { return threadShouldExit(); }
    void setProgress (double fraction) override { ThreadWithProgressWindow::setProgress (fraction); }
    void setStatusMessage (const juce::String& message) override { ThreadWithProgressWindow::setStatusMessage (message); }

    HarlunDownloadJob job;
    std::function<void()> completion;
    juce::Result result = juce::Result::ok();

    JUCE_DECLARE_WEAK_REFERENCEABLE (HarlunDownloadThread)
    JUCE_DECLARE_NON_COPYABLE (HarlunDownloadThread)
};
