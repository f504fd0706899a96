#pragma once

#include "AppEnvironment.h"
#include "Device.h"

namespace Solvane
{
/**
    The per-pass logic of a worker job, kept apart from its thread so that a test
    can step it. Each pass runs with the message thread locked: it reads the device
    status and reply flags, sends at most one message and moves the status on.
    Each job says how long its thread waits between two passes.
*/
class WorkerJob
{
public:
    WorkerJob (AppEnvironment* environment, Device* device);
    virtual ~WorkerJob() = default;

    /** One pass; false once the job has ended. */
    virtual bool tick() = 0;

    /** The person cancelled the job's window. */
    virtual void cancelled() {}

    /** The time between two passes of this job's thread. */
    virtual int getTickIntervalMs() const = 0;

    double getProgress() const noexcept { return progress; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    Device* getDevice() const noexcept { return device; }

protected:
    void send (const juce::MidiMessage& message, const juce::String& description);

    /** A cancelled transfer: the device is neither synced (reading) nor updated (writing) and shows
        the cancellation. */
    void cancelTransfer (bool readMode);

    /** done / total, kept within 0 to 1; no total counts as done. */
    void setProgress (int done, int total);

    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    double progress = 0.0;
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE (WorkerJob)
};
} // namespace Solvane
