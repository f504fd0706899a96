/*
 * Stamps signals with the output looked up for the target index and passes them on; without a
 * match they keep the output they had.
 */
#include "Output.h"

#include "LightRuntime.h"

namespace Solvane::Beluga
{
void Output::midiProcess (SignalList list)
{
    if (runtime != nullptr && runtime->outputLookup)
        if (auto* output = runtime->outputLookup (target))
            for (auto& s : list.signals)
                s.output = output;

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Output::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Output> (target));
}
} // namespace Solvane::Beluga
