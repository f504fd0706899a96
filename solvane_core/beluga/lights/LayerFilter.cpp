#include "LayerFilter.h"

#include <cstdlib>

namespace Solvane::Beluga
{
void LayerFilter::midiProcess (SignalList list)
{
    SignalList kept;

    for (auto& s : list.signals)
    {
        // A layer and a target from a file can lie 2^32 apart.
        const auto distance = std::llabs ((long long) s.layer - (long long) target);

        if (distance <= (long long) range)
            kept.signals.push_back (std::move (s));
    }

    invokeExit (std::move (kept));
}

std::unique_ptr<Device> LayerFilter::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<LayerFilter> (target, range));
}
} // namespace Solvane::Beluga
