/*
 * Writes a project macro when a list holds a release, then passes the list on with the signals'
 * own macros untouched.
 */
#include "Switch.h"

#include "LightRuntime.h"

#include <algorithm>

namespace Solvane::Beluga
{
void Switch::midiProcess (SignalList list)
{
    const bool released = std::any_of (list.signals.begin(), list.signals.end(), [] (const Signal& s) { return s.isOff(); });

    // Targets 1 to 4 map to indices 0 to 3; a target or value out of range changes nothing.
    if (released && runtime != nullptr && target >= 1 && target <= 4 && value >= 1 && value <= 100)
        runtime->macros[(size_t) target - 1] = value;

    invokeExit (std::move (list));
}

std::unique_ptr<Device> Switch::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Switch> (target, value));
}
} // namespace Solvane::Beluga
