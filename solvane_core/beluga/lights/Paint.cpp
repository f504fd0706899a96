/*
 * Recolours lit signals and passes the list on; releases stay black and still switch lights off.
 */
#include "Paint.h"

namespace Solvane::Beluga
{
void Paint::midiProcess (SignalList list)
{
    for (auto& s : list.signals)
        if (s.isOn())
            s.color = color;

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Paint::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Paint> (color));
}
} // namespace Solvane::Beluga
