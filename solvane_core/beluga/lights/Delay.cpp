/*
 * Queues each list as its own job, so several can wait at once; a stop list drops those still
 * waiting.
 */
#include "Delay.h"

#include "LightTiming.h"

namespace Solvane::Beluga
{
Delay::Delay() : Delay (Time(), 1.0) {}

Delay::Delay (Time t, double g) : Device ("delay", "Delay"), time (LightTiming::bounded (t, 1, 30000)), gate (g) {}

void Delay::midiProcess (SignalList list)
{
    const double due = now() + LightTiming::period (durationMs (time) * gate);
    // The shared pointer keeps the callback copyable, as std::function needs, while the list can
    // still be moved out.
    auto held = std::make_shared<SignalList> (std::move (list));
    schedule ([this, held] { invokeExit (std::move (*held)); }, due);
}

std::unique_ptr<Device> Delay::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Delay> (time, gate));
}
} // namespace Solvane::Beluga
