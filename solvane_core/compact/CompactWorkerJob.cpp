#include "CompactWorkerJob.h"
#include "CompactMidiHandler.h"
#include "CompactWorkerThread.h"

namespace Solvane
{
CompactWorkerJob::CompactWorkerJob (AppEnvironment* environmentToUse, Device* deviceToUse, const CompactModel& modelToUse)
    : WorkerJob (environmentToUse, deviceToUse), model (modelToUse)
{
}

int CompactWorkerJob::getTickIntervalMs() const
{
    // A job with a period of its own keeps it, unless a test or benchmark has set the shared tick.
    const int shared = CompactWorkerThread::getTickIntervalMs();
    return periodMs > 0 && shared == CompactWorkerThread::defaultTickIntervalMs ? periodMs : shared;
}

juce::MidiMessage CompactWorkerJob::message (unsigned char command, unsigned char value, bool request) const
{
    return Knobwerk::CompactMidiHandler::createMessage (model.header, command, value, request);
}
} // namespace Solvane
