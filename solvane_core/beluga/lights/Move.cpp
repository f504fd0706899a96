/*
 * Shifts each signal through the offset and passes on, in one list, those that land on the grid.
 */
#include "Move.h"

namespace Solvane::Beluga
{
Move::Move() : Device ("move", "Move") {}

Move::Move (Offset o, GridType g, bool w) : Device ("move", "Move"), offset (o), grid (g), wrap (w) {}

void Move::midiProcess (SignalList list)
{
    SignalList out;
    for (auto& signal : list.signals)
    {
        // Position 100 bypasses the offset, even an absolute one, and keeps its place in the
        // list's order.
        if (signal.position == 100)
        {
            out.signals.push_back (std::move (signal));
            continue;
        }
        int x = 0, y = 0, moved = 0;
        if (offset.apply (signal.position, grid, wrap, x, y, moved))
        {
            signal.position = (std::uint8_t) moved;
            out.signals.push_back (std::move (signal));
        }
    }
    invokeExit (std::move (out));
}

std::unique_ptr<Device> Move::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Move> (offset, grid, wrap));
}
} // namespace Solvane::Beluga
