#include "Layer.h"

namespace Solvane::Beluga
{
void Layer::midiProcess (SignalList list)
{
    for (auto& s : list.signals)
    {
        s.layer = target;
        s.blending = blending;

        if (range >= 1 && range <= 200)
            s.range = range;
    }

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Layer::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Layer> (target, blending, range));
}
} // namespace Solvane::Beluga
