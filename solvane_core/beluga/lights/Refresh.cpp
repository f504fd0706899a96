/*
 * Overwrites flagged macros in each signal with the runtime's present values; without a runtime
 * the list passes with its macros as they were.
 */
#include "Refresh.h"

#include "LightRuntime.h"

namespace Solvane::Beluga
{
void Refresh::midiProcess (SignalList list)
{
    if (runtime != nullptr)
        for (auto& s : list.signals)
            for (size_t i = 0; i < 4; ++i)
                if (macros[i])
                    s.macros[i] = runtime->macros[i];

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Refresh::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Refresh> (macros));
}
} // namespace Solvane::Beluga
