#include "Rotate.h"

#include "LightGeometry.h"

namespace Solvane::Beluga
{
Rotate::Rotate() : Device ("rotate", "Rotate") {}

Rotate::Rotate (RotateType m, bool b) : Device ("rotate", "Rotate"), mode (m), bypass (b) {}

void Rotate::midiProcess (SignalList list)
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
        signal.position = (std::uint8_t) LightGeometry::rotatePosition (signal.position, (int) mode);
        out.signals.push_back (std::move (signal));
    }
    invokeExit (std::move (out));
}

std::unique_ptr<Device> Rotate::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Rotate> (mode, bypass));
}
} // namespace Solvane::Beluga
