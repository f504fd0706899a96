#pragma once

#include "Chain.h"

#include <juce_core/juce_core.h>

namespace Solvane::Beluga
{
class LightOutput;

/** One chain of operators fed by every press; what leaves it is queued at the project's scheduler. */
class Track
{
public:
    Track (LightRuntime* runtime, LightOutput* output, juce::String name);

    /** A signal without an output is drawn on the track's output; disabled tracks drop input. */
    void input (Signal signal);

    /** A stop list through the chain: every operator cancels its jobs and lets go of its lights. */
    void stopAll();

    std::unique_ptr<Chain> chain;
    bool enabled = true;
    juce::String name;
    LightRuntime* runtime = nullptr;
    LightOutput* output = nullptr;
};
} // namespace Solvane::Beluga
