#pragma once

#include "AppEnvironment.h"
#include "Device.h"

#include <utility>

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

    /** After a cancel: what the person is told of where the job stopped and what the controller
        now holds. Empty: that it was cancelled before it finished. */
    virtual juce::String describeCancel() const { return {}; }

    /** Whether the job writes to the controller. A write stopped from outside (its controller
        unplugged) is reported like a Cancel, with the cause first; a read is not. */
    virtual bool writesToController() const { return false; }

    /** Whether the job reads the controller's settings into the pages (a sync at connection or Device > Sync). */
    virtual bool readsFromController() const { return false; }

    /** Whether the job reads from the controller into a file the person chose (an export). Its end is told in a box
        and logged as a write's is, also when its controller goes. */
    virtual bool exportsToFile() const { return false; }

    /** The controller confirmed that the job was done (a reset's answer): it finished, whatever the device's status has
        moved on to since (the read that answer starts). */
    virtual bool wasConfirmed() const { return false; }

    /** Whether the log gets a line for the job's end, however it ended: every read, write and export, and a job that
        changes the controller without writing its settings (a factory reset). An upload's end is the hub's to log. */
    virtual bool logsItsEnd() const { return writesToController() || readsFromController() || exportsToFile(); }

    /** Whether a stop from outside (its controller unplugged) is told in a box, as a write's and an export's is. */
    virtual bool tellsWhenCut() const { return writesToController() || exportsToFile(); }

    /** How the job ended on its own, in the log's words ("finished"), where the job knows better than its device's
        status; empty: the status says. */
    virtual juce::String describeOutcome() const { return {}; }

    /** Why the job was stopped from outside, in the person's words ("The controller was
        unplugged."); set before cancelled() is called, empty after a Cancel by the person. */
    const juce::String& getCutCause() const noexcept { return cutCause; }
    void setCutCause (const juce::String& cause) { cutCause = cause; }

    /** The time between two passes of this job's thread. */
    virtual int getTickIntervalMs() const = 0;

    /** How soon after the pass that asked for it the next pass is due, once; 0 when no pass
        asked, and the interval holds. Reading it clears it. */
    int takeShortPassMs() noexcept { return std::exchange (shortPassMs, 0); }

    double getProgress() const noexcept { return progress; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    Device* getDevice() const noexcept { return device; }
    AppEnvironment* getEnvironment() const noexcept { return environment; }

    /** The port's count of writes (AppEnvironment::countWritesSent) when the job was made: what went out
        since is what the job can have written. */
    int getWritesAtStart() const noexcept { return writesAtStart; }

protected:
    void send (const juce::MidiMessage& message, const juce::String& description);

    /** A cancelled transfer: the device is neither synced (reading) nor updated (writing) and shows
        the cancellation. */
    void cancelTransfer (bool readMode);

    /** done / total, kept within 0 to 1; no total counts as done. */
    void setProgress (int done, int total);
    void setProgress (juce::int64 done, juce::int64 total);

    /** Asks for the next pass this many milliseconds after this one instead of a whole interval
        later, for a pause shorter than a tick: a pass itself never sleeps. The pass after it
        keeps to the interval again. */
    void passAgainAfterMs (int milliseconds) noexcept { shortPassMs = juce::jmax (1, milliseconds); }

    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    double progress = 0.0;
    juce::String statusText;

private:
    int shortPassMs = 0;
    int writesAtStart = 0;
    juce::String cutCause;

    JUCE_DECLARE_NON_COPYABLE (WorkerJob)
};
} // namespace Solvane
