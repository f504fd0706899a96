#include "Flip.h"

#include "LightGeometry.h"

namespace Solvane::Beluga
{
Flip::Flip() : Device ("flip", "Flip") {}

Flip::Flip (FlipType m, bool b) : Device ("flip", "Flip"), mode (m), bypass (b) {}

void Flip::midiProcess (SignalList list)
{
    SignalList out;
    if (bypass)
    {
        for (const auto& signal : list.signals)
        {
            out.signals.push_back (signal);
            out.signals.back().hasPosition = true;
        }
    }
    for (auto& signal : list.signals)
    {
        if (signal.position == 100)
        {
            // With bypass the light at 100 is in the list already.
            if (! bypass)
                out.signals.push_back (std::move (signal));
            continue;
        }
        signal.position = (std::uint8_t) LightGeometry::flipPosition (signal.position, (int) mode);
        out.signals.push_back (std::move (signal));
    }
    invokeExit (std::move (out));
}

std::unique_ptr<Device> Flip::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Flip> (mode, bypass));
}
} // namespace Solvane::Beluga
