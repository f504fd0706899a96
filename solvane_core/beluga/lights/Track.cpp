/*
 * Feeds signals into a chain and queues what comes out at the scheduler.
 */
#include "Track.h"

#include "LightRuntime.h"
#include "LightScheduler.h"

namespace Solvane::Beluga
{
Track::Track (LightRuntime* lightRuntime, LightOutput* lightOutput, juce::String trackName)
    : chain (std::make_unique<Chain>()), name (std::move (trackName)), runtime (lightRuntime), output (lightOutput)
{
    chain->parent = this;
    chain->runtime = runtime;

    auto* scheduler = runtime != nullptr ? runtime->scheduler : nullptr;
    // Captures the scheduler as it is now, so a later change of runtime doesn't redirect the exit.
    // Without one, the chain's output is dropped.
    chain->exit = [scheduler] (SignalList list)
    {
        if (scheduler != nullptr)
            scheduler->queue (std::move (list));
    };

    chain->reroute();
}

void Track::input (Signal signal)
{
    if (! enabled)
        return;

    if (signal.output == nullptr)
        signal.output = output;

    signal.hasPosition = true;
    chain->midiEnter (SignalList (signal));
}

void Track::stopAll()
{
    // Not tied to enabled, so a disabled track can still be made to let go.
    chain->midiEnter (SignalList::stopList());
}
} // namespace Solvane::Beluga
