/*
 * Hands the list to GridTransform with a function that maps one position to its rotated one, then
 * sends the result on.
 */
#include "Rotate.h"

#include "GridTransform.h"
#include "LightGeometry.h"

namespace Solvane::Beluga
{
Rotate::Rotate() : Device ("rotate", "Rotate") {}

Rotate::Rotate (RotateType m, bool b) : Device ("rotate", "Rotate"), mode (m), bypass (b) {}

void Rotate::midiProcess (SignalList list)
{
    // The lambda holds its own copy of the mode, as the number rotatePosition() takes.
    const int m = (int) mode;
    invokeExit (GridTransform::apply (std::move (list), bypass, [m] (int position) { return LightGeometry::rotatePosition (position, m); }));
}

std::unique_ptr<Device> Rotate::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Rotate> (mode, bypass));
}
} // namespace Solvane::Beluga
