/*
 * Reacts to a release by running the runtime's clear hook, resetting the Multis or both, then
 * passes the list on unchanged.
 */
#include "Clear.h"

#include "LightRuntime.h"
#include "Multi.h"

#include <algorithm>

namespace Solvane::Beluga
{
void Clear::midiProcess (SignalList list)
{
    const bool released = std::any_of (list.signals.begin(), list.signals.end(), [] (const Signal& s) { return s.isOff(); });

    if (released)
    {
        // The stop lists of the clear hook travel before this release does.
        if (mode != ClearType::Multi && runtime != nullptr && runtime->clearHook)
            runtime->clearHook();

        // Needs no runtime, so the Multis are reset even where the hook above could not run.
        if (mode == ClearType::Multi || mode == ClearType::Both)
            for (auto* multi : Multi::instances)
                multi->currentChain = -1;
    }

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Clear::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Clear> (mode));
}
} // namespace Solvane::Beluga
