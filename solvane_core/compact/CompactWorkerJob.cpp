#include "CompactWorkerJob.h"
#include "CompactMidiHandler.h"

namespace Solvane
{
CompactWorkerJob::CompactWorkerJob (AppEnvironment* environmentToUse, Device* deviceToUse, const CompactModel& modelToUse)
    : environment (environmentToUse), device (deviceToUse), model (modelToUse)
{
}

void CompactWorkerJob::send (const juce::MidiMessage& m, const juce::String& description)
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (m, description);
}

void CompactWorkerJob::setProgress (int done, int total)
{
    progress = total > 0 ? juce::jlimit (0.0, 1.0, (double) done / (double) total) : 1.0;
}

juce::MidiMessage CompactWorkerJob::message (unsigned char command, unsigned char value, bool request) const
{
    return Knobwerk::CompactMidiHandler::createMessage (model.header, command, value, request);
}
} // namespace Solvane
