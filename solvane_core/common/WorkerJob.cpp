/*
 * Connects a job to its environment and device, either of which may be null: sending or cancelling
 * then does nothing.
 */
#include "WorkerJob.h"

namespace Solvane
{
WorkerJob::WorkerJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : environment (environmentToUse), device (deviceToUse),
      writesAtStart (environmentToUse != nullptr ? environmentToUse->countWritesSent() : 0)
{
}

void WorkerJob::send (const juce::MidiMessage& m, const juce::String& description)
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (m, description);
}

void WorkerJob::setProgress (int done, int total)
{
    // The casts select the 64-bit overload; without them this would call itself.
    setProgress ((juce::int64) done, (juce::int64) total);
}

void WorkerJob::setProgress (juce::int64 done, juce::int64 total)
{
    // 3 of 4 gives 0.75, and 5 of 4 is held at 1.0. A total of zero or less counts as finished,
    // which also avoids dividing by zero.
    progress = total > 0 ? juce::jlimit (0.0, 1.0, (double) done / (double) total) : 1.0;
}
void WorkerJob::cancelTransfer (bool readMode)
{
    if (device == nullptr)
        return;

    // Only the flag for the cancelled direction is cleared; the other keeps its state.
    if (readMode)
        device->setSynced (false);
    else
        device->setUpdated (false);

    device->setStatus (DEVICE_JOB_CANCELLED);
}
} // namespace Solvane
