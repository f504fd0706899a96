/*
 * Hands the stored offset to LightGeometry, which works out the target and whether it fits.
 */
#include "Offset.h"

#include "LightGeometry.h"

namespace Solvane::Beluga
{
bool Offset::apply (int position, GridType grid, bool wrap, int& outX, int& outY, int& newPosition) const
{
    return LightGeometry::applyOffset (x, y, abs, ax, ay, position, (int) grid, wrap, outX, outY, newPosition);
}
} // namespace Solvane::Beluga
