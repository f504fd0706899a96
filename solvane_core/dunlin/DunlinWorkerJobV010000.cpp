/*
 * Gives worker jobs their way to send messages and to record progress.
 */
#include "DunlinWorkerJobV010000.h"

namespace Solvane
{
DunlinWorkerJobV010000::DunlinWorkerJobV010000 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : environment (environmentToUse), device (deviceToUse)
{
}

void DunlinWorkerJobV010000::send (const juce::MidiMessage& message, const juce::String& description)
{
    // Without an environment the message is dropped silently.
    if (environment != nullptr)
        environment->sendToMidiOutputs (message, description);
}

void DunlinWorkerJobV010000::setProgress (int done, int total)
{
    // 3 of 12 gives 0.25; a total of zero counts as finished, which also avoids dividing by zero.
    progress = total > 0 ? juce::jlimit (0.0, 1.0, (double) done / (double) total) : 1.0;
}
} // namespace Solvane
