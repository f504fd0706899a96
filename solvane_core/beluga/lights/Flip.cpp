/*
 * Maps light positions through LightGeometry::flipPosition for the chosen mode; GridTransform does
 * the walk over the list, including bypass and the light at 100.
 */
#include "Flip.h"

#include "GridTransform.h"
#include "LightGeometry.h"

namespace Solvane::Beluga
{
Flip::Flip() : Device ("flip", "Flip") {}

Flip::Flip (FlipType m, bool b) : Device ("flip", "Flip"), mode (m), bypass (b) {}

void Flip::midiProcess (SignalList list)
{
    const int m = (int) mode;
    invokeExit (GridTransform::apply (std::move (list), bypass, [m] (int position) { return LightGeometry::flipPosition (position, m); }));
}

std::unique_ptr<Device> Flip::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Flip> (mode, bypass));
}
} // namespace Solvane::Beluga
