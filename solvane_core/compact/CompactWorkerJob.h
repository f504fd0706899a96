#pragma once

#include "CompactModel.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

namespace Solvane
{
/**
    The per-pass logic of one of a compact model's worker jobs, kept apart from its
    thread so that a test can step it. Each pass runs with the message thread
    locked: it reads the device status (which replies and the hub move on), sends
    at most one message and moves the status on.
*/
class CompactWorkerJob
{
public:
    CompactWorkerJob (AppEnvironment* environment, Device* device, const CompactModel& model);
    virtual ~CompactWorkerJob() = default;

    /** One pass; false once the job has ended. */
    virtual bool tick() = 0;

    /** The person cancelled the job's window. */
    virtual void cancelled() {}

    double getProgress() const noexcept { return progress; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    const CompactModel& getModel() const noexcept { return model; }

    /** The job's own time between passes; 0 for the shared tick. */
    int periodMs = 0;

    /** Written by the reply handler with the value of a bootloader-status reply; 0xFF: none yet. */
    unsigned char bootloaderReply = 0xFF;

protected:
    void send (const juce::MidiMessage& message, const juce::String& description);
    void setProgress (int done, int total);

    /** A single-value message on the model's header. */
    juce::MidiMessage message (unsigned char command, unsigned char value, bool request) const;

    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    const CompactModel& model;
    double progress = 0.0;
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE (CompactWorkerJob)
};
} // namespace Solvane
