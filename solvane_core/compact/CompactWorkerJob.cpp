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
    return CompactWorkerThread::getTickIntervalMs();
}

juce::MidiMessage CompactWorkerJob::message (unsigned char command, unsigned char value, bool request) const
{
    return Knobwerk::CompactMidiHandler::createMessage (model.header, command, value, request);
}
} // namespace Solvane
